// The runner window in-process, offscreen: what it lists, runs and counts, its bar, the
// no-checks option, failures told from errors, tests that crash or hang in their own
// processes while the window goes on, stopping, the times, and copying a problem.
#include "autotests/testprogram/RunnerWindowSupport.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

using namespace calvaro::runnerwindowtest;

// Every slot follows one path: make a window on the fixture's settings file, drive its controls by
// object name, wait for RunFinished, then compare what the labels, trees and bar show. The tests
// being run live in child processes, so a fault reaches them only through the environment. It has
// to be set before the run starts, though the window may already exist.
class RunnerWindowTest : public QObject {
    Q_OBJECT

private:
    // Shared by all slots, so every window opens the same settings path. What one window leaves
    // there is gone before the next slot only because init() resets the fixture.
    TWindowFixture fixture_;

    // The colour in the middle of the filled part of the progress bar.
    static QColor BarColour(QWidget& window) {
        // Sampled at a quarter of the width because the centred text would cover the middle. The
        // bar must be filled beyond that quarter for this to be the fill colour, so callers read
        // it after a run has gone through all its tests. Taking the size from the image keeps the
        // point right when a grab has more pixels than the widget has units.
        QProgressBar* bar = Child<QProgressBar>(window, "progressBar");
        const QImage image = bar->grab().toImage();
        return image.pixelColor(image.width() / 4, image.height() / 2);
    }
    // Relative luminance as WCAG defines it, from 0 for black to 1 for white. It isn't linear in
    // the channel value: grey 128 gives about 0.216, not 0.5.
    static double Luminance(QRgb rgb) {
        auto channel = [](int value) {
            const double c = value / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        // The weights add up to 1, which keeps the result within 0 to 1 and the contrast computed
        // from it within 1 to 21.
        return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) +
               0.0722 * channel(qBlue(rgb));
    }
    // Keeps its defaults, a contrast of 0 and an empty box, when no pixel differs; BarTextFault()
    // tells missing text by that empty box.
    struct BarText {
        double contrast = 0; // of the text's own colour with what is behind it
        QRect box;           // where the text is drawn
    };
    // The text is what differs from the bar drawn without it; its colour is that of its
    // strongest pixel, its edges being blended with the background.
    static BarText TextOfBar(QWidget& window) {
        // Grabs the bar twice in a row without returning to the event loop, so value and size stay
        // the same and the two images can be compared pixel by pixel. The text is switched on
        // again afterwards, which leaves the bar as the slot had it.
        QProgressBar* bar = Child<QProgressBar>(window, "progressBar");
        const QImage with = bar->grab().toImage();
        bar->setTextVisible(false);
        const QImage without = bar->grab().toImage();
        bar->setTextVisible(true);
        BarText text;
        for (int y = 0; y < with.height(); ++y) {
            for (int x = 0; x < with.width(); ++x) {
                if (with.pixel(x, y) == without.pixel(x, y))
                    continue;
                // Uniting with an empty rectangle gives the other one, so the first differing
                // pixel starts the box and later ones stretch it to the bounds of the whole text.
                text.box |= QRect(x, y, 1, 1);
                const double a = Luminance(with.pixel(x, y));
                const double b = Luminance(without.pixel(x, y));
                // The lighter luminance goes on top, so dark text on light and light text on dark
                // are measured alike. White on black gives 1.05 / 0.05 = 21; grey 128 on white
                // gives 1.05 / 0.266, about 3.9. The maximum over all pixels picks the text's
                // solid strokes over its blended edges.
                text.contrast =
                    std::max(text.contrast, (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05));
            }
        }
        return text;
    }
    // Empty when the text is centred and readable, else what is wrong.
    static QString BarTextFault(QWidget& window) {
        const BarText text = TextOfBar(window);
        const QRect bar = Child<QProgressBar>(window, "progressBar")->rect();
        // Has to come first: the centre of an empty box says nothing about where text is.
        if (text.box.isEmpty())
            return QStringLiteral("no text drawn");
        // Allows 3 pixels for rounding and uneven glyphs. In a bar 400 wide the centre is at 199,
        // so text from 180 to 226, centred at 203, is reported. Only the horizontal position is
        // checked.
        if (std::abs(text.box.center().x() - bar.center().x()) > 3)
            return QStringLiteral("text at x %1 to %2 in a bar %3 wide")
                .arg(text.box.left())
                .arg(text.box.right())
                .arg(bar.width());
        // 4.5 to 1 is the WCAG AA minimum for text of normal size.
        if (text.contrast < 4.5)
            return QStringLiteral("contrast %1:1").arg(text.contrast, 0, 'f', 2);
        // Callers compare the result with an empty QString, so a failing comparison prints the
        // reason itself.
        return {};
    }

private slots:
    // Runs once before the other slots; if it fails, Qt Test runs none of them, so no window is
    // opened on a path in a directory that could not be made.
    void initTestCase() { QVERIFY(fixture_.IsValid()); }
    // Qt Test calls this before every slot and before every data row of one.
    void init() { fixture_.Reset(); }

    // The order matters beyond this slot: others address tests by position, such as child 4 of the
    // second suite for the division by zero, or entry 4 of Results() for the first presenter test,
    // after the four service tests.
    void listsTheTwoSuitesInOrderWithTheirTests() {
        auto window = fixture_.MakeWindow();
        QTreeWidget* tree = Child<QTreeWidget>(*window, "testTree");
        QCOMPARE(tree->topLevelItemCount(), 2);
        QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("TestICalculatorService"));
        QCOMPARE(tree->topLevelItem(1)->text(0), QStringLiteral("TestICalculatorPresenter"));
        QStringList service, presenter;
        for (int i = 0; i < tree->topLevelItem(0)->childCount(); ++i)
            service << tree->topLevelItem(0)->child(i)->text(0);
        for (int i = 0; i < tree->topLevelItem(1)->childCount(); ++i)
            presenter << tree->topLevelItem(1)->child(i)->text(0);
        QCOMPARE(service, (QStringList{"TestDoSum", "TestDoDiff", "TestDoMul", "TestDoDiv"}));
        QCOMPARE(presenter, (QStringList{"testDoSimpleSum", "testDoSimpleDiff", "testDoSimpleMul",
                                         "testDoSimpleDiv", "testDoDivWithDivByZeroException"}));
        // With no settings file to read, a suite starts out checked.
        QCOMPARE(tree->topLevelItem(0)->checkState(0), Qt::Checked);
    }

    void itsBarCountsTheTestsARunWouldRunWithItsTextCentredAndReadable() {
        auto window = fixture_.MakeWindow();
        QProgressBar* bar = Child<QProgressBar>(*window, "progressBar");
        QCOMPARE(bar->text(), QStringLiteral("0 / 9"));
        QCOMPARE(BarTextFault(*window), QString()); // on the empty bar
        QTest::keyClicks(Child<QLineEdit>(*window, "filterEdit"), QStringLiteral("Div"));
        // Three names contain "Div": TestDoDiv, testDoSimpleDiv and
        // testDoDivWithDivByZeroException. The Diff tests do not.
        QCOMPARE(bar->text(), QStringLiteral("0 / 3"));
        // The filter narrows what the bar counts, so it is emptied before the run that has to
        // reach 9 / 9.
        Child<QLineEdit>(*window, "filterEdit")->clear();

        CLICK_AND_WAIT_FOR_RUN(*window, "runAllButton");
        QCOMPARE(bar->text(), QStringLiteral("9 / 9"));
        QCOMPARE(BarTextFault(*window), QString()); // on green

        // Set while the window is open: the children of the next run read it when they start, so
        // the same window goes from a green bar to a red one.
        UseFault("diff-the-wrong-way-round");
        CLICK_AND_WAIT_FOR_RUN(*window, "runAllButton");
        // Makes sure the bar really is red, or the contrast check after it would only repeat the
        // one on green.
        QVERIFY(BarColour(*window).red() > BarColour(*window).green());
        QCOMPARE(BarTextFault(*window), QString()); // on red
    }

    void runsAllAndShowsTheCounts() {
        auto window = fixture_.MakeWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // The tree has the focus first, and with it a current item to run, as on Windows.
        QTRY_VERIFY_WITH_TIMEOUT(Child<QPushButton>(*window, "runSelectedButton")->isEnabled(),
                                 5000);
        CLICK_AND_WAIT_FOR_RUN(*window, "runAllButton");

        QCOMPARE(Counts(*window), QStringLiteral("Tests run: 9, Failures: 0, Errors: 0"));
        QProgressBar* bar = Child<QProgressBar>(*window, "progressBar");
        QCOMPARE(bar->value(), 9);
        QCOMPARE(bar->maximum(), 9);
        // Compares channels instead of an exact colour, so another shade of green still passes.
        QVERIFY(BarColour(*window).green() > BarColour(*window).red());
        QTreeWidget* tree = Child<QTreeWidget>(*window, "testTree");
        QCOMPARE(tree->topLevelItem(1)->child(4)->text(1), QStringLiteral("OK"));
        QCOMPARE(Child<QTreeWidget>(*window, "problemList")->topLevelItemCount(), 0);
        QVERIFY(Child<QPushButton>(*window, "runSelectedButton")->isEnabled());
    }

    void withTheNoChecksOptionFailsThePresenterTests() {
        auto window = fixture_.MakeWindow();
        Child<QCheckBox>(*window, "failIfNoChecksBox")->setChecked(true);
        CLICK_AND_WAIT_FOR_RUN(*window, "runAllButton");

        // The service tests execute checks; the presenter tests only verify mocks.
        QCOMPARE(Counts(*window), QStringLiteral("Tests run: 9, Failures: 5, Errors: 0"));
        // Problems are listed in the order in which the tests ran.
        QCOMPARE(Problems(*window, 0),
                 (QStringList{"TestICalculatorPresenter.testDoSimpleSum",
                              "TestICalculatorPresenter.testDoSimpleDiff",
                              "TestICalculatorPresenter.testDoSimpleMul",
                              "TestICalculatorPresenter.testDoSimpleDiv",
                              "TestICalculatorPresenter.testDoDivWithDivByZeroException"}));
        QCOMPARE(Problems(*window, 1), QStringList(5, QStringLiteral("Failure")));
        // No row has been clicked, so the window must have selected the first problem by itself
        // for its message and place to show.
        QCOMPARE(Child<QPlainTextEdit>(*window, "messageView")->toPlainText(),
                 QStringLiteral("No checks executed in TestCase"));
        // Only the file name is pinned, so the test file may move or its lines shift.
        QVERIFY(Child<QLabel>(*window, "placeLabel")
                    ->text()
                    .contains(QStringLiteral("TestCalculatorPresenterIntfU.cpp")));
        QVERIFY(BarColour(*window).red() > BarColour(*window).green());
    }

    void tellsAnErrorFromAFailureAndShowsItsMessage() {
        UseFault("writes-result-on-error-path");
        auto window = fixture_.MakeWindow();
        CLICK_AND_WAIT_FOR_RUN(*window, "runAllButton");

        QCOMPARE(Counts(*window), QStringLiteral("Tests run: 9, Failures: 0, Errors: 1"));
        QCOMPARE(Problems(*window, 1), QStringList{QStringLiteral("Error")});
        const QString message = Child<QPlainTextEdit>(*window, "messageView")->toPlainText();
        // Only the start is compared, which leaves the rest of the mock's message free to change.
        QVERIFY2(message.startsWith(QStringLiteral(
                     "EMockVerifyException: CalculatorView: Unexpected call to SetCalcResult")),
                 qPrintable(message));
        QTreeWidget* tree = Child<QTreeWidget>(*window, "testTree");
        // The fault concerns the error path alone, so just the division by zero test turns into an
        // error, while the plain division before it stays OK.
        QCOMPARE(tree->topLevelItem(1)->child(4)->text(1), QStringLiteral("Error"));
        QCOMPARE(tree->topLevelItem(1)->child(3)->text(1), QStringLiteral("OK"));
    }

    void runsEveryTestOnceInItsOrderWhateverGoogleTestsVariablesSay() {
        // Each would change what a test's process runs, or how its failure ends it.
        const QList<QPair<const char*, const char*>> variables = {
            {"GTEST_SHUFFLE", "1"},          {"GTEST_RANDOM_SEED", "7"},
            {"GTEST_FILTER", "-*Diff*"},     {"GTEST_REPEAT", "0"},
            {"GTEST_BREAK_ON_FAILURE", "1"}, {"GTEST_TOTAL_SHARDS", "2"},
            {"GTEST_SHARD_INDEX", "1"},
        };
        // Set in this process, from which the children inherit them. The filter, for one, would
        // drop TestDoDiff, and a repeat count of 0 would run nothing.
        for (const auto& [name, value] : variables)
            qputenv(name, value);
        // Breaks TestDoDiff, the service test that GTEST_FILTER would exclude. Its failure proves
        // that it ran, and gives GTEST_BREAK_ON_FAILURE something to act on.
        UseFault("diff-the-wrong-way-round");
        auto window = fixture_.MakeWindow();
        CLICK_AND_WAIT_FOR_RUN(*window, "runAllButton");
        // Done before the comparisons, because a failing QCOMPARE returns from the slot at once
        // and the fixture's Reset() does not remove these variables.
        for (const auto& [name, value] : variables)
            qunsetenv(name);

        QCOMPARE(Counts(*window), QStringLiteral("Tests run: 9, Failures: 1, Errors: 0"));
        QCOMPARE(Results(*window, 1),
                 (QStringList{"OK", "Failure", "OK", "OK", "OK", "OK", "OK", "OK", "OK"}));
    }

    // Each row is one run of the slot below: the fault, the start of the message expected for it,
    // and a time limit in seconds, where empty leaves the limit unset.
    void recordsATestWhoseProcessDiesOrHangsAsAnErrorAndRunsTheRest_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("timeLimit");
#if defined(__SANITIZE_ADDRESS__)
        // UndefinedBehaviorSanitizer finds the null access first and ends the process.
        QTest::newRow("crashes-on-calc") << "crashes-on-calc"
                                         << "the test process ended with exit code 1"
                                         << "";
#else
        QTest::newRow("crashes-on-calc") << "crashes-on-calc"
                                         << "SIGSEGV: Segmentation fault"
                                         << "";
#endif
        QTest::newRow("aborts-on-calc") << "aborts-on-calc"
                                        << "SIGABRT: Aborted"
                                        << "";
        // All five presenter tests hang, so the run takes five limits of 1 s, well within
        // kRunTimeoutMs.
        QTest::newRow("hangs-on-calc") << "hangs-on-calc"
                                       << "timed out after 1 s"
                                       << "1";
    }

    void recordsATestWhoseProcessDiesOrHangsAsAnErrorAndRunsTheRest() {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        QFETCH(QString, timeLimit);
        UseFault(fault.toLatin1().constData());
        if (!timeLimit.isEmpty())
            qputenv("CALVARO_TEST_TIMEOUT", timeLimit.toLatin1());
        auto window = fixture_.MakeWindow();
        CLICK_AND_WAIT_FOR_RUN(*window, "runAllButton");

        // Each test has its own process, so a death costs only that test: four service tests pass
        // and five presenter tests are errors, and all nine are counted.
        QCOMPARE(Counts(*window), QStringLiteral("Tests run: 9, Failures: 0, Errors: 5"));
        QCOMPARE(Results(*window, 1), (QStringList{"OK", "OK", "OK", "OK", "Error", "Error",
                                                   "Error", "Error", "Error"}));
        const QString shown = Child<QPlainTextEdit>(*window, "messageView")->toPlainText();
        QVERIFY2(shown.startsWith(message), qPrintable(shown));
        // A process that died or was ended reports no source position, so the label shows this
        // fixed text instead.
        QCOMPARE(Child<QLabel>(*window, "placeLabel")->text(), QStringLiteral("in the test"));
    }

    void staysResponsiveDuringARunAndStopsItLeavingTheRestNotRun() {
        UseFault("hangs-on-calc"); // the first presenter test runs until it is stopped
        auto window = fixture_.MakeWindow();
        // CLICK_AND_WAIT_FOR_RUN doesn't fit here, as it would wait for the end of a run that has
        // to be observed and stopped halfway.
        QSignalSpy finished(window.get(), &TGUITestRunner::RunFinished);
        QTest::mouseClick(Child<QPushButton>(*window, "runAllButton"), Qt::LeftButton);
        QVERIFY(window->IsRunning());

        // The window goes on with its events: the bar and the counts move as tests end.
        QTRY_COMPARE_WITH_TIMEOUT(Child<QProgressBar>(*window, "progressBar")->value(), 4,
                                  kRunTimeoutMs);
        // Counts tests that have ended; the fifth, which is hanging, is not among them.
        QCOMPARE(Child<QLabel>(*window, "runLabel")->text(), QStringLiteral("Tests run: 4"));
        // The next test is started at the window's next step, not with the end of the last.
        QTRY_COMPARE_WITH_TIMEOUT(Results(*window, 1).at(4), QStringLiteral("Running"),
                                  kRunTimeoutMs);
        QVERIFY(!Child<QPushButton>(*window, "runAllButton")->isEnabled());
        QTest::keyClicks(Child<QLineEdit>(*window, "filterEdit"), QStringLiteral("x"));
        QCOMPARE(Child<QLineEdit>(*window, "filterEdit")->text(), QStringLiteral("x"));
        QCOMPARE(finished.count(), 0);

        QTest::mouseClick(Child<QPushButton>(*window, "stopButton"), Qt::LeftButton);
        // Compared without waiting: stopping ends the run and emits RunFinished before the click
        // returns.
        QCOMPARE(finished.count(), 1);
        QVERIFY(!window->IsRunning());
        // The test that was stopped counts neither as run nor as an error; it is put back to "Not
        // run" with those that never started.
        QCOMPARE(Counts(*window), QStringLiteral("Tests run: 4, Failures: 0, Errors: 0"));
        QCOMPARE(Results(*window, 1), (QStringList{"OK", "OK", "OK", "OK", "Not run", "Not run",
                                                   "Not run", "Not run", "Not run"}));
        QVERIFY(Child<QPushButton>(*window, "runAllButton")->isEnabled());
        QVERIFY(!Child<QPushButton>(*window, "stopButton")->isEnabled());
    }

    void showsTheTimeOfEachTestAndOfTheRun() {
        auto window = fixture_.MakeWindow();
        CLICK_AND_WAIT_FOR_RUN(*window, "runAllButton");
        // Anchored at both ends with exactly three decimals: "0.012 s" matches, "12 ms" and "0.01
        // s" do not.
        const QRegularExpression seconds(QStringLiteral("^\\d+\\.\\d{3} s$"));
        for (const QString& time : Results(*window, 2))
            QVERIFY2(seconds.match(time).hasMatch(), qPrintable(time));
        const QString total = Child<QLabel>(*window, "timeLabel")->text();
        // "Time: " is six characters long, so mid(6) leaves just the figure and its unit.
        QVERIFY2(total.startsWith(QStringLiteral("Time: ")) &&
                     seconds.match(total.mid(6)).hasMatch(),
                 qPrintable(total));
    }

    void copiesTheSelectedFailuresMessageAndPlace() {
        auto window = fixture_.MakeWindow();
        Child<QCheckBox>(*window, "failIfNoChecksBox")->setChecked(true);
        CLICK_AND_WAIT_FOR_RUN(*window, "runAllButton");
        // Emptied first, so that text already on the clipboard can't pass for what the button
        // copied.
        QApplication::clipboard()->clear();
        QTest::mouseClick(Child<QPushButton>(*window, "copyButton"), Qt::LeftButton);
        const QString copied = QApplication::clipboard()->text();
        // Three lines: the test with its kind of problem, the message, and the place after "at ".
        // Nothing is selected by hand, so it is the first problem that gets copied.
        QCOMPARE(copied, QStringLiteral("TestICalculatorPresenter.testDoSimpleSum: Failure\n"
                                        "No checks executed in TestCase\nat ") +
                             Child<QLabel>(*window, "placeLabel")->text());
        QVERIFY(copied.contains(QStringLiteral("TestCalculatorPresenterIntfU.cpp:")));
    }

    void copiesACrashWithTheTestAndWithoutAnEmptyPlace() {
        UseFault("aborts-on-calc");
        auto window = fixture_.MakeWindow();
        CLICK_AND_WAIT_FOR_RUN(*window, "runAllButton");
        QApplication::clipboard()->clear();
        QTest::mouseClick(Child<QPushButton>(*window, "copyButton"), Qt::LeftButton);
        const QString copied = QApplication::clipboard()->text();
        QVERIFY2(
            copied.startsWith(QStringLiteral("TestICalculatorPresenter.testDoSimpleSum: Error\n"
                                             "SIGABRT: Aborted")),
            qPrintable(copied));
        QVERIFY2(copied.endsWith(QStringLiteral("\nin the test")), qPrintable(copied));
        // The place of a crash is the phrase "in the test", which would read "at in the test" if
        // it got the prefix that a file position gets.
        QVERIFY2(!copied.contains(QStringLiteral("at in")), qPrintable(copied));
    }

    void anEmptyRunShowsNoneOfNoneStill() {
        auto window = fixture_.MakeWindow();
        QTest::mouseClick(Child<QPushButton>(*window, "checkNoneButton"), Qt::LeftButton);
        // A run of no tests must still emit RunFinished once, or this times out.
        CLICK_AND_WAIT_FOR_RUN(*window, "runCheckedButton");
        QProgressBar* bar = Child<QProgressBar>(*window, "progressBar");
        QCOMPARE(bar->text(), QStringLiteral("0 / 0"));
        // A range of 0 to 0 is drawn as a busy indicator that moves for ever.
        QVERIFY(bar->maximum() > bar->minimum());
        // The range can't be empty, so the "0 / 0" is not simply the bar's value and maximum; the
        // bar has to stand at its minimum, with nothing filled.
        QCOMPARE(bar->value(), bar->minimum());
        QCOMPARE(BarTextFault(*window), QString());
    }

    void theTimeCountsWhileATestRuns() {
        UseFault("hangs-on-calc"); // the first presenter test runs until it is stopped
        auto window = fixture_.MakeWindow();
        QTest::mouseClick(Child<QPushButton>(*window, "runAllButton"), Qt::LeftButton);
        // Waits for the hanging test to start before taking the first time, so that the change
        // seen next falls within a single test.
        QTRY_COMPARE_WITH_TIMEOUT(Results(*window, 1).at(4), QStringLiteral("Running"),
                                  kRunTimeoutMs);
        QLabel* time = Child<QLabel>(*window, "timeLabel");
        const QString before = time->text();
        QTRY_VERIFY_WITH_TIMEOUT(time->text() != before, 5000);
        // Still the same test, so the time moved on its own and not because a test ended.
        QCOMPARE(Results(*window, 1).at(4), QStringLiteral("Running"));
        QTest::mouseClick(Child<QPushButton>(*window, "stopButton"), Qt::LeftButton);
        // Stopped with the run: the time stays as it ended.
        const QString stopped = time->text();
        // Waits with events being processed, so a timer left running would get its chance to
        // change the label.
        QTest::qWait(300);
        QCOMPARE(time->text(), stopped);
    }
};

// This program is also what the window starts for each test. RunWindowTest() sorts out such a
// child before it creates a QApplication, so children run their one test without any window.
int main(int argc, char** argv) {
    return RunWindowTest<RunnerWindowTest>(argc, argv);
}
#include "RunnerWindowTest.moc"
