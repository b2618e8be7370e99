// The runner window in-process, offscreen: what it lists, runs and counts, the no-checks
// option, failures told from errors, tests that crash or hang in their own processes while
// the window goes on, stopping, running one test, checking, copying, filtering, and the
// settings it keeps.
#include "autotests/testprogram/RunnerViewCases.h"
#include "autotests/testprogram/WindowTestSupport.h"
#include "testlib/runnerwindow/GUITestRunner.h"
#include "testlib/testkit/TestProcess.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using calvaro::testkit::TGUITestRunner;

// Bounded: a run of the nine tests takes well under a second, a hanging one the time limit.
constexpr int kRunTimeoutMs = 30000;

// Clicks the button and waits for the run it starts to end.
#define CLICK_AND_WAIT_FOR_RUN(window, button)                                                     \
    do {                                                                                           \
        QSignalSpy finished(&(window), &TGUITestRunner::RunFinished);                              \
        QTest::mouseClick(Child<QPushButton>((window), (button)), Qt::LeftButton);                 \
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kRunTimeoutMs);                             \
    } while (false)

// Opens the FIFO for writing and closes it again, once, if the test has not ended within its
// patience: a reader that waits on the FIFO then goes on. Nothing when given no path.
class TWatchdog {
public:
    static constexpr int kPatienceMs = 5000;

    explicit TWatchdog(const QString& fifo) {
        if (fifo.isEmpty())
            return;
        thread_ = std::thread([this, path = QFile::encodeName(fifo)] {
            std::unique_lock lock(mutex_);
            if (ended_.wait_for(lock, std::chrono::milliseconds(kPatienceMs),
                                [this] { return done_; }))
                return;
            const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        });
    }
    ~TWatchdog() {
        if (!thread_.joinable())
            return;
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        ended_.notify_one();
        thread_.join();
    }
    TWatchdog(const TWatchdog&) = delete;
    TWatchdog& operator=(const TWatchdog&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread thread_;
};

class RunnerWindowTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir settingsDir_;
    std::string settingsPath_;

    std::unique_ptr<TGUITestRunner> MakeWindow() {
        auto window = std::make_unique<TGUITestRunner>(settingsPath_);
        window->show();
        return window;
    }
    template <class W> static W* Child(QWidget& window, const char* name) {
        W* child = window.findChild<W*>(QString::fromLatin1(name));
        if (!child)
            qFatal("no child %s", name);
        return child;
    }
    static QString Counts(QWidget& window) {
        return Child<QLabel>(window, "runLabel")->text() + QStringLiteral(", ") +
               Child<QLabel>(window, "failuresLabel")->text() + QStringLiteral(", ") +
               Child<QLabel>(window, "errorsLabel")->text();
    }
    // The colour in the middle of the filled part of the progress bar.
    static QColor BarColour(QWidget& window) {
        QProgressBar* bar = Child<QProgressBar>(window, "progressBar");
        const QImage image = bar->grab().toImage();
        return image.pixelColor(image.width() / 4, image.height() / 2);
    }
    static double Luminance(QRgb rgb) {
        auto channel = [](int value) {
            const double c = value / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) +
               0.0722 * channel(qBlue(rgb));
    }
    struct BarText {
        double contrast = 0; // of the text's own colour with what is behind it
        QRect box;           // where the text is drawn
    };
    // The text is what differs from the bar drawn without it; its colour is that of its
    // strongest pixel, its edges being blended with the background.
    static BarText TextOfBar(QWidget& window) {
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
                text.box |= QRect(x, y, 1, 1);
                const double a = Luminance(with.pixel(x, y));
                const double b = Luminance(without.pixel(x, y));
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
        if (text.box.isEmpty())
            return QStringLiteral("no text drawn");
        if (std::abs(text.box.center().x() - bar.center().x()) > 3)
            return QStringLiteral("text at x %1 to %2 in a bar %3 wide")
                .arg(text.box.left())
                .arg(text.box.right())
                .arg(bar.width());
        if (text.contrast < 4.5)
            return QStringLiteral("contrast %1:1").arg(text.contrast, 0, 'f', 2);
        return {};
    }
    static QStringList Results(QWidget& window, int column) {
        QStringList texts;
        QTreeWidget* tree = Child<QTreeWidget>(window, "testTree");
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            for (int j = 0; j < tree->topLevelItem(i)->childCount(); ++j)
                texts << tree->topLevelItem(i)->child(j)->text(column);
        return texts;
    }
    static QList<Qt::CheckState> CheckStates(QWidget& window) {
        QList<Qt::CheckState> states;
        QTreeWidget* tree = Child<QTreeWidget>(window, "testTree");
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            for (int j = 0; j < tree->topLevelItem(i)->childCount(); ++j)
                states << tree->topLevelItem(i)->child(j)->checkState(0);
        return states;
    }
    // The test program's tests run in children of this program, which put the fault in
    // place when they start.
    static void UseFault(const char* fault) { qputenv("CALVARO_INJECTED_FAULT", fault); }
    static QStringList Problems(QWidget& window, int column) {
        QStringList texts;
        QTreeWidget* list = Child<QTreeWidget>(window, "problemList");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            texts << list->topLevelItem(i)->text(column);
        return texts;
    }

private slots:
    void initTestCase() {
        QVERIFY(settingsDir_.isValid());
        // A private settings file: nothing touches the user's own.
        settingsPath_ = settingsDir_.filePath(QStringLiteral("runner.ini")).toStdString();
    }

    void init() {
        QFile::remove(QString::fromStdString(settingsPath_));
        qunsetenv("CALVARO_INJECTED_FAULT");
        qunsetenv("CALVARO_TEST_TIMEOUT");
    }

    void listsTheTwoSuitesInOrderWithTheirTests() {
        auto window = MakeWindow();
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
        QCOMPARE(tree->topLevelItem(0)->checkState(0), Qt::Checked);
    }

    void itsBarCountsTheTestsARunWouldRunWithItsTextCentredAndReadable() {
        auto window = MakeWindow();
        QProgressBar* bar = Child<QProgressBar>(*window, "progressBar");
        QCOMPARE(bar->text(), QStringLiteral("0 / 9"));
        QCOMPARE(BarTextFault(*window), QString()); // on the empty bar
        QTest::keyClicks(Child<QLineEdit>(*window, "filterEdit"), QStringLiteral("Div"));
        QCOMPARE(bar->text(), QStringLiteral("0 / 3"));
        Child<QLineEdit>(*window, "filterEdit")->clear();

        CLICK_AND_WAIT_FOR_RUN(*window, "runAllButton");
        QCOMPARE(bar->text(), QStringLiteral("9 / 9"));
        QCOMPARE(BarTextFault(*window), QString()); // on green

        UseFault("diff-the-wrong-way-round");
        CLICK_AND_WAIT_FOR_RUN(*window, "runAllButton");
        QVERIFY(BarColour(*window).red() > BarColour(*window).green());
        QCOMPARE(BarTextFault(*window), QString()); // on red
    }

    void runsAllAndShowsTheCounts() {
        auto window = MakeWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // The tree has the focus first, and with it a current item to run, as on Windows.
        QTRY_VERIFY_WITH_TIMEOUT(Child<QPushButton>(*window, "runSelectedButton")->isEnabled(),
                                 5000);
        CLICK_AND_WAIT_FOR_RUN(*window, "runAllButton");

        QCOMPARE(Counts(*window), QStringLiteral("Tests run: 9, Failures: 0, Errors: 0"));
        QProgressBar* bar = Child<QProgressBar>(*window, "progressBar");
        QCOMPARE(bar->value(), 9);
        QCOMPARE(bar->maximum(), 9);
        QVERIFY(BarColour(*window).green() > BarColour(*window).red());
        QTreeWidget* tree = Child<QTreeWidget>(*window, "testTree");
        QCOMPARE(tree->topLevelItem(1)->child(4)->text(1), QStringLiteral("OK"));
        QCOMPARE(Child<QTreeWidget>(*window, "problemList")->topLevelItemCount(), 0);
        QVERIFY(Child<QPushButton>(*window, "runSelectedButton")->isEnabled());
    }

    void withTheNoChecksOptionFailsThePresenterTests() {
        auto window = MakeWindow();
        Child<QCheckBox>(*window, "failIfNoChecksBox")->setChecked(true);
        CLICK_AND_WAIT_FOR_RUN(*window, "runAllButton");

        // The service tests execute checks; the presenter tests only verify mocks.
        QCOMPARE(Counts(*window), QStringLiteral("Tests run: 9, Failures: 5, Errors: 0"));
        QCOMPARE(Problems(*window, 0),
                 (QStringList{"TestICalculatorPresenter.testDoSimpleSum",
                              "TestICalculatorPresenter.testDoSimpleDiff",
                              "TestICalculatorPresenter.testDoSimpleMul",
                              "TestICalculatorPresenter.testDoSimpleDiv",
                              "TestICalculatorPresenter.testDoDivWithDivByZeroException"}));
        QCOMPARE(Problems(*window, 1), QStringList(5, QStringLiteral("Failure")));
        QCOMPARE(Child<QPlainTextEdit>(*window, "messageView")->toPlainText(),
                 QStringLiteral("No checks executed in TestCase"));
        QVERIFY(Child<QLabel>(*window, "placeLabel")
                    ->text()
                    .contains(QStringLiteral("TestCalculatorPresenterIntfU.cpp")));
        QVERIFY(BarColour(*window).red() > BarColour(*window).green());
    }

    void tellsAnErrorFromAFailureAndShowsItsMessage() {
        UseFault("writes-result-on-error-path");
        auto window = MakeWindow();
        CLICK_AND_WAIT_FOR_RUN(*window, "runAllButton");

        QCOMPARE(Counts(*window), QStringLiteral("Tests run: 9, Failures: 0, Errors: 1"));
        QCOMPARE(Problems(*window, 1), QStringList{QStringLiteral("Error")});
        const QString message = Child<QPlainTextEdit>(*window, "messageView")->toPlainText();
        QVERIFY2(message.startsWith(QStringLiteral(
                     "EMockVerifyException: CalculatorView: Unexpected call to SetCalcResult")),
                 qPrintable(message));
        QTreeWidget* tree = Child<QTreeWidget>(*window, "testTree");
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
        for (const auto& [name, value] : variables)
            qputenv(name, value);
        UseFault("diff-the-wrong-way-round");
        auto window = MakeWindow();
        CLICK_AND_WAIT_FOR_RUN(*window, "runAllButton");
        for (const auto& [name, value] : variables)
            qunsetenv(name);

        QCOMPARE(Counts(*window), QStringLiteral("Tests run: 9, Failures: 1, Errors: 0"));
        QCOMPARE(Results(*window, 1),
                 (QStringList{"OK", "Failure", "OK", "OK", "OK", "OK", "OK", "OK", "OK"}));
    }

    void runsOnlyTheCheckedTests() {
        auto window = MakeWindow();
        QTreeWidget* tree = Child<QTreeWidget>(*window, "testTree");
        tree->topLevelItem(1)->setCheckState(0, Qt::Unchecked); // the whole presenter suite
        tree->topLevelItem(0)->child(1)->setCheckState(0, Qt::Unchecked);
        CLICK_AND_WAIT_FOR_RUN(*window, "runCheckedButton");

        QCOMPARE(Counts(*window), QStringLiteral("Tests run: 3, Failures: 0, Errors: 0"));
        QCOMPARE(tree->topLevelItem(0)->child(1)->text(1), QString());
        QCOMPARE(tree->topLevelItem(0)->child(2)->text(1), QStringLiteral("OK"));
        QCOMPARE(tree->topLevelItem(1)->child(0)->text(1), QString());

        tree->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        CLICK_AND_WAIT_FOR_RUN(*window, "runCheckedButton");
        QCOMPARE(Counts(*window), QStringLiteral("Tests run: 0, Failures: 0, Errors: 0"));
        QCOMPARE(tree->topLevelItem(0)->child(2)->text(1), QString());
    }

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
        auto window = MakeWindow();
        CLICK_AND_WAIT_FOR_RUN(*window, "runAllButton");

        QCOMPARE(Counts(*window), QStringLiteral("Tests run: 9, Failures: 0, Errors: 5"));
        QCOMPARE(Results(*window, 1), (QStringList{"OK", "OK", "OK", "OK", "Error", "Error",
                                                   "Error", "Error", "Error"}));
        const QString shown = Child<QPlainTextEdit>(*window, "messageView")->toPlainText();
        QVERIFY2(shown.startsWith(message), qPrintable(shown));
        QCOMPARE(Child<QLabel>(*window, "placeLabel")->text(), QStringLiteral("in the test"));
    }

    void staysResponsiveDuringARunAndStopsItLeavingTheRestNotRun() {
        UseFault("hangs-on-calc"); // the first presenter test runs until it is stopped
        auto window = MakeWindow();
        QSignalSpy finished(window.get(), &TGUITestRunner::RunFinished);
        QTest::mouseClick(Child<QPushButton>(*window, "runAllButton"), Qt::LeftButton);
        QVERIFY(window->IsRunning());

        // The window goes on with its events: the bar and the counts move as tests end.
        QTRY_COMPARE_WITH_TIMEOUT(Child<QProgressBar>(*window, "progressBar")->value(), 4,
                                  kRunTimeoutMs);
        QCOMPARE(Child<QLabel>(*window, "runLabel")->text(), QStringLiteral("Tests run: 4"));
        // The next test is started at the window's next step, not with the end of the last.
        QTRY_COMPARE_WITH_TIMEOUT(Results(*window, 1).at(4), QStringLiteral("Running"),
                                  kRunTimeoutMs);
        QVERIFY(!Child<QPushButton>(*window, "runAllButton")->isEnabled());
        QTest::keyClicks(Child<QLineEdit>(*window, "filterEdit"), QStringLiteral("x"));
        QCOMPARE(Child<QLineEdit>(*window, "filterEdit")->text(), QStringLiteral("x"));
        QCOMPARE(finished.count(), 0);

        QTest::mouseClick(Child<QPushButton>(*window, "stopButton"), Qt::LeftButton);
        QCOMPARE(finished.count(), 1);
        QVERIFY(!window->IsRunning());
        QCOMPARE(Counts(*window), QStringLiteral("Tests run: 4, Failures: 0, Errors: 0"));
        QCOMPARE(Results(*window, 1), (QStringList{"OK", "OK", "OK", "OK", "Not run", "Not run",
                                                   "Not run", "Not run", "Not run"}));
        QVERIFY(Child<QPushButton>(*window, "runAllButton")->isEnabled());
        QVERIFY(!Child<QPushButton>(*window, "stopButton")->isEnabled());
    }

    void runsTheSelectedTestOrSuiteAloneByButtonAndByDoubleClick() {
        auto window = MakeWindow();
        QTreeWidget* tree = Child<QTreeWidget>(*window, "testTree");
        tree->setCurrentItem(tree->topLevelItem(1)->child(1));
        CLICK_AND_WAIT_FOR_RUN(*window, "runSelectedButton");
        QCOMPARE(Counts(*window), QStringLiteral("Tests run: 1, Failures: 0, Errors: 0"));
        QCOMPARE(Results(*window, 1), (QStringList{"", "", "", "", "", "OK", "", "", ""}));

        QSignalSpy finished(window.get(), &TGUITestRunner::RunFinished);
        const QPoint suite = tree->visualItemRect(tree->topLevelItem(0)).center();
        // The view takes a double-click only on the item the press was on.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, suite);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, suite);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kRunTimeoutMs);
        QCOMPARE(Counts(*window), QStringLiteral("Tests run: 4, Failures: 0, Errors: 0"));
        QVERIFY2(tree->topLevelItem(0)->isExpanded(), "the suite was closed on its results");
    }

    void showsTheTimeOfEachTestAndOfTheRun() {
        auto window = MakeWindow();
        CLICK_AND_WAIT_FOR_RUN(*window, "runAllButton");
        const QRegularExpression seconds(QStringLiteral("^\\d+\\.\\d{3} s$"));
        for (const QString& time : Results(*window, 2))
            QVERIFY2(seconds.match(time).hasMatch(), qPrintable(time));
        const QString total = Child<QLabel>(*window, "timeLabel")->text();
        QVERIFY2(total.startsWith(QStringLiteral("Time: ")) &&
                     seconds.match(total.mid(6)).hasMatch(),
                 qPrintable(total));
    }

    void checksAllNoneOrTheFailedTests() {
        UseFault("writes-result-on-error-path");
        auto window = MakeWindow();
        CLICK_AND_WAIT_FOR_RUN(*window, "runAllButton");
        QTest::mouseClick(Child<QPushButton>(*window, "checkFailedButton"), Qt::LeftButton);
        QList<Qt::CheckState> onlyTheLast(9, Qt::Unchecked);
        onlyTheLast.back() = Qt::Checked;
        QCOMPARE(CheckStates(*window), onlyTheLast);
        QTest::mouseClick(Child<QPushButton>(*window, "checkAllButton"), Qt::LeftButton);
        QCOMPARE(CheckStates(*window), QList<Qt::CheckState>(9, Qt::Checked));
        QTest::mouseClick(Child<QPushButton>(*window, "checkNoneButton"), Qt::LeftButton);
        QCOMPARE(CheckStates(*window), QList<Qt::CheckState>(9, Qt::Unchecked));
    }

    void copiesTheSelectedFailuresMessageAndPlace() {
        auto window = MakeWindow();
        Child<QCheckBox>(*window, "failIfNoChecksBox")->setChecked(true);
        CLICK_AND_WAIT_FOR_RUN(*window, "runAllButton");
        QApplication::clipboard()->clear();
        QTest::mouseClick(Child<QPushButton>(*window, "copyButton"), Qt::LeftButton);
        const QString copied = QApplication::clipboard()->text();
        QCOMPARE(copied, QStringLiteral("TestICalculatorPresenter.testDoSimpleSum: Failure\n"
                                        "No checks executed in TestCase\nat ") +
                             Child<QLabel>(*window, "placeLabel")->text());
        QVERIFY(copied.contains(QStringLiteral("TestCalculatorPresenterIntfU.cpp:")));
    }

    void copiesACrashWithTheTestAndWithoutAnEmptyPlace() {
        UseFault("aborts-on-calc");
        auto window = MakeWindow();
        CLICK_AND_WAIT_FOR_RUN(*window, "runAllButton");
        QApplication::clipboard()->clear();
        QTest::mouseClick(Child<QPushButton>(*window, "copyButton"), Qt::LeftButton);
        const QString copied = QApplication::clipboard()->text();
        QVERIFY2(
            copied.startsWith(QStringLiteral("TestICalculatorPresenter.testDoSimpleSum: Error\n"
                                             "SIGABRT: Aborted")),
            qPrintable(copied));
        QVERIFY2(copied.endsWith(QStringLiteral("\nin the test")), qPrintable(copied));
        QVERIFY2(!copied.contains(QStringLiteral("at in")), qPrintable(copied));
    }

    void narrowsTheTreeAndTheRunsToTheTestsTheFilterShows() {
        auto window = MakeWindow();
        QTest::keyClicks(Child<QLineEdit>(*window, "filterEdit"), QStringLiteral("DIV"));
        QTreeWidget* tree = Child<QTreeWidget>(*window, "testTree");
        QStringList shown;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            for (int j = 0; j < tree->topLevelItem(i)->childCount(); ++j)
                if (!tree->topLevelItem(i)->child(j)->isHidden())
                    shown << tree->topLevelItem(i)->child(j)->text(0);
        QCOMPARE(shown,
                 (QStringList{"TestDoDiv", "testDoSimpleDiv", "testDoDivWithDivByZeroException"}));
        CLICK_AND_WAIT_FOR_RUN(*window, "runAllButton");
        QCOMPARE(Counts(*window), QStringLiteral("Tests run: 3, Failures: 0, Errors: 0"));

        Child<QLineEdit>(*window, "filterEdit")->setText(QStringLiteral("testDoSimpleSum"));
        QVERIFY(tree->topLevelItem(0)->isHidden()); // no service test matches
        Child<QLineEdit>(*window, "filterEdit")->clear();
        QVERIFY(!tree->topLevelItem(0)->isHidden());
        QVERIFY(!tree->topLevelItem(0)->child(0)->isHidden());
    }

    void runsAndChecksOnlyTheTestsTheFilterShows() {
        UseFault("writes-result-on-error-path"); // the last presenter test ends by an error
        auto window = MakeWindow();
        CLICK_AND_WAIT_FOR_RUN(*window, "runAllButton");
        QTreeWidget* tree = Child<QTreeWidget>(*window, "testTree");
        QLineEdit* filter = Child<QLineEdit>(*window, "filterEdit");
        // The selected test is hidden by the filter: Run Selected runs none.
        tree->setCurrentItem(tree->topLevelItem(1)->child(0));
        filter->setText(QStringLiteral("Div"));
        QVERIFY(tree->currentItem()->isHidden());
        CLICK_AND_WAIT_FOR_RUN(*window, "runSelectedButton");
        QCOMPARE(Counts(*window), QStringLiteral("Tests run: 0, Failures: 0, Errors: 0"));

        // Each check button changes the three tests shown and no other.
        const QList<Qt::CheckState> hiddenUnchecked = {Qt::Unchecked, Qt::Unchecked, Qt::Unchecked,
                                                       Qt::Checked,   Qt::Unchecked, Qt::Unchecked,
                                                       Qt::Unchecked, Qt::Checked,   Qt::Checked};
        filter->clear();
        QTest::mouseClick(Child<QPushButton>(*window, "checkNoneButton"), Qt::LeftButton);
        filter->setText(QStringLiteral("Div"));
        QTest::mouseClick(Child<QPushButton>(*window, "checkAllButton"), Qt::LeftButton);
        QCOMPARE(CheckStates(*window), hiddenUnchecked);
        QTest::mouseClick(Child<QPushButton>(*window, "checkNoneButton"), Qt::LeftButton);
        QCOMPARE(CheckStates(*window), QList<Qt::CheckState>(9, Qt::Unchecked));
        filter->clear();
        QTest::mouseClick(Child<QPushButton>(*window, "checkAllButton"), Qt::LeftButton);
        filter->setText(QStringLiteral("Sum"));
        QTest::mouseClick(Child<QPushButton>(*window, "checkFailedButton"), Qt::LeftButton);
        QList<Qt::CheckState> sumsUnchecked(9, Qt::Checked);
        sumsUnchecked[0] = sumsUnchecked[4] = Qt::Unchecked;
        QCOMPARE(CheckStates(*window), sumsUnchecked);
    }

    void anEmptyRunShowsNoneOfNoneStill() {
        auto window = MakeWindow();
        QTest::mouseClick(Child<QPushButton>(*window, "checkNoneButton"), Qt::LeftButton);
        CLICK_AND_WAIT_FOR_RUN(*window, "runCheckedButton");
        QProgressBar* bar = Child<QProgressBar>(*window, "progressBar");
        QCOMPARE(bar->text(), QStringLiteral("0 / 0"));
        // A range of 0 to 0 is drawn as a busy indicator that moves for ever.
        QVERIFY(bar->maximum() > bar->minimum());
        QCOMPARE(bar->value(), bar->minimum());
        QCOMPARE(BarTextFault(*window), QString());
    }

    void theTimeCountsWhileATestRuns() {
        UseFault("hangs-on-calc"); // the first presenter test runs until it is stopped
        auto window = MakeWindow();
        QTest::mouseClick(Child<QPushButton>(*window, "runAllButton"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(Results(*window, 1).at(4), QStringLiteral("Running"),
                                  kRunTimeoutMs);
        QLabel* time = Child<QLabel>(*window, "timeLabel");
        const QString before = time->text();
        QTRY_VERIFY_WITH_TIMEOUT(time->text() != before, 5000);
        QCOMPARE(Results(*window, 1).at(4), QStringLiteral("Running"));
        QTest::mouseClick(Child<QPushButton>(*window, "stopButton"), Qt::LeftButton);
        // Stopped with the run: the time stays as it ended.
        const QString stopped = time->text();
        QTest::qWait(300);
        QCOMPARE(time->text(), stopped);
    }

    void startsWithItsDefaultsAndSaysOnceWhenItsSettingsCannotBeKept_data() {
        QTest::addColumn<QString>("kind");
        // Each would crash, load garbage, write where it may not, or never open.
        QTest::newRow("a corrupt file") << "corrupt";
        QTest::newRow("a file of random bytes") << "random";
        QTest::newRow("a link to another file") << "link";
        QTest::newRow("a FIFO") << "fifo";
        QTest::newRow("a folder in the file's place") << "folder";
        QTest::newRow("a file in its folder's place") << "file-for-folder";
    }

    void startsWithItsDefaultsAndSaysOnceWhenItsSettingsCannotBeKept() {
        QFETCH(QString, kind);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QString folder = home.filePath(QStringLiteral("Calvaro"));
        const QString path = folder + QStringLiteral("/CalvaroTests.conf");
        // What lies in the file's place, or where its link leads, and must stay as it is.
        QString kept = path;
        QByteArray contents;
        if (kind == QStringLiteral("corrupt") || kind == QStringLiteral("random") ||
            kind == QStringLiteral("link")) {
            QVERIFY(QDir().mkpath(folder));
            if (kind == QStringLiteral("corrupt")) {
                // Binary bytes and a section header left open.
                static const char kCorrupt[] =
                    "[Options]\nFailIfNoChecksExecuted=true\n[Window\x00\xff"
                    "\nSize=@Size(\xff\x01\n";
                contents = QByteArray(kCorrupt, sizeof kCorrupt - 1);
            } else if (kind == QStringLiteral("random")) {
                for (int i = 0; i < 4096; ++i)
                    contents.append(static_cast<char>(QRandomGenerator::global()->bounded(256)));
            } else {
                // Another user's file, which the runner never made.
                kept = home.filePath(QStringLiteral("someone-elses"));
                contents = "[Options]\nFailIfNoChecksExecuted=true\n";
                QVERIFY(QFile::link(kept, path));
            }
            QFile file(kept);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        } else if (kind == QStringLiteral("fifo")) {
            QVERIFY(QDir().mkpath(folder));
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == QStringLiteral("folder")) {
            QVERIFY(QDir().mkpath(path));
        } else {
            QFile file(folder);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const auto listing = [&home] {
            QStringList entries;
            QDirIterator it(home.path(),
                            QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QFileInfo entry(it.next());
                entries << entry.filePath() + QStringLiteral(" ") + QString::number(entry.size()) +
                               (entry.isSymLink() ? QStringLiteral(" link") : QString());
            }
            entries.sort();
            return entries;
        };
        const QStringList before = listing();
        {
            // Should the window wait on a FIFO, a writer that comes and goes lets it on.
            TWatchdog watchdog(kind == QStringLiteral("fifo") ? path : QString());
            QElapsedTimer opening;
            opening.start();
            TGUITestRunner window(path.toStdString());
            QVERIFY2(opening.elapsed() < TWatchdog::kPatienceMs,
                     "the window waited on its settings");
            window.show();
            QVERIFY(!Child<QCheckBox>(window, "failIfNoChecksBox")->isChecked());
            const QString status = Child<QLabel>(window, "statusLabel")->text();
            QVERIFY2(status.startsWith(QStringLiteral("Settings not saved: ")), qPrintable(status));
            // Named "Status", it tells what it says to assistive tools too.
            QCOMPARE(QAccessible::queryAccessibleInterface(Child<QLabel>(window, "statusLabel"))
                         ->text(QAccessible::Description),
                     status);
            CLICK_AND_WAIT_FOR_RUN(window, "runAllButton");
            QCOMPARE(Counts(window), QStringLiteral("Tests run: 9, Failures: 0, Errors: 0"));
            QCOMPARE(Child<QLabel>(window, "statusLabel")->text(), status);
            Child<QCheckBox>(window, "failIfNoChecksBox")->setChecked(true);
            window.close();
        }
        QCOMPARE(listing(), before);
        if (!contents.isEmpty()) {
            QFile file(kept);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), contents);
        }
    }

    void opensWithinTheScreenAtItsDefaultOrAnySavedSize_data() {
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("nothing saved") << QByteArray();
        QTest::newRow("too large") << QByteArray("[Window]\nWidth=100000\nHeight=100000\n");
        QTest::newRow("too large, as earlier runners wrote it")
            << QByteArray("[Window]\nSize=@Size(100000 100000)\n");
        QTest::newRow("off the screen")
            << QByteArray("[Window]\nX=-5000\nY=90000\nWidth=500\nHeight=400\n");
    }

    void opensWithinTheScreenAtItsDefaultOrAnySavedSize() {
        QFETCH(QByteArray, saved);
        if (!saved.isEmpty()) {
            QFile file(QString::fromStdString(settingsPath_));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(saved);
        }
        auto window = MakeWindow();
        const QRect available = window->screen()->availableGeometry();
        QVERIFY2(available.contains(window->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 on %5x%6")
                                .arg(window->x())
                                .arg(window->y())
                                .arg(window->frameGeometry().width())
                                .arg(window->frameGeometry().height())
                                .arg(available.width())
                                .arg(available.height())));
        QCOMPARE(Child<QLabel>(*window, "statusLabel")->text(), QString());
    }

    void namesItsControlsAndReportsItselfAsAFrame() {
        auto window = MakeWindow();
        QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(window.get());
        QVERIFY(frame);
        QCOMPARE(frame->role(), QAccessible::Window); // a frame on the bus, not a filler
        QCOMPARE(frame->text(QAccessible::Name), QStringLiteral("CalvaroTests"));

        QLineEdit* filter = Child<QLineEdit>(*window, "filterEdit");
        QToolButton* clear = filter->findChild<QToolButton*>();
        QVERIFY(clear);
        QCOMPARE(QAccessible::queryAccessibleInterface(clear)->text(QAccessible::Name),
                 QStringLiteral("Clear the filter"));
        QAccessibleInterface* status =
            QAccessible::queryAccessibleInterface(Child<QLabel>(*window, "statusLabel"));
        QCOMPARE(status->text(QAccessible::Name), QStringLiteral("Status"));
    }

    void saysNothingWhenItsSettingsCanBeKept() {
        auto window = MakeWindow();
        QCOMPARE(Child<QLabel>(*window, "statusLabel")->text(), QString());
    }

    void showsEachTextAndButtonOfThePresenterInItsOwnControl() {
        auto window = MakeWindow();
        calvaro::runner::IRunnerView& view = *window;
        for (const auto& c : calvaro::viewcases::kTextCases) {
            view.SetText(c.text, calvaro::viewcases::kTwoLines);
            QWidget* control = Child<QWidget>(*window, c.control);
            const QString shown = qobject_cast<QPlainTextEdit*>(control)
                                      ? qobject_cast<QPlainTextEdit*>(control)->toPlainText()
                                      : qobject_cast<QLabel*>(control)->text();
            QCOMPARE(shown, QString::fromLatin1(calvaro::viewcases::kTwoLines));
            view.SetText(c.text, "");
        }
        for (const auto& c : calvaro::viewcases::kButtonCases) {
            for (const bool enabled : {true, false}) {
                view.SetEnabled(c.button, enabled);
                QCOMPARE(Child<QPushButton>(*window, c.control)->isEnabled(), enabled);
            }
        }
    }

    void reportsThePlaceItWasPutAtAndWhereItGoesBackTo() {
        auto window = MakeWindow();
        calvaro::runner::IRunnerView& view = *window;
        using calvaro::viewcases::kPlacedAt;
        using calvaro::viewcases::kPlacedSize;
        view.SetPlace(kPlacedSize, kPlacedAt);
        const calvaro::runner::TWindowPlace place = view.Place();
        QCOMPARE(QRect(place.shown.position.x, place.shown.position.y, place.shown.size.width,
                       place.shown.size.height),
                 QRect(kPlacedAt.x, kPlacedAt.y, kPlacedSize.width, kPlacedSize.height));
        QVERIFY(!place.maximised && !place.minimised);
        window->showMaximized();
        QTRY_VERIFY_WITH_TIMEOUT(view.Place().maximised, 5000);
        const calvaro::runner::TClientArea normal = view.Place().normal;
        QCOMPARE(QRect(normal.position.x, normal.position.y, normal.size.width, normal.size.height),
                 QRect(kPlacedAt.x, kPlacedAt.y, kPlacedSize.width, kPlacedSize.height));
    }

    void keepsItsOptionCheckBoxesAndSizeBetweenRuns() {
        {
            auto window = MakeWindow();
            Child<QCheckBox>(*window, "failIfNoChecksBox")->setChecked(true);
            Child<QTreeWidget>(*window, "testTree")
                ->topLevelItem(1)
                ->child(2)
                ->setCheckState(0, Qt::Unchecked);
            window->resize(700, 480);
            window->move(30, 40);
            window->close();
        }
        auto window = MakeWindow();
        QVERIFY(Child<QCheckBox>(*window, "failIfNoChecksBox")->isChecked());
        QTreeWidget* tree = Child<QTreeWidget>(*window, "testTree");
        QCOMPARE(tree->topLevelItem(1)->child(2)->checkState(0), Qt::Unchecked);
        QCOMPARE(tree->topLevelItem(1)->child(1)->checkState(0), Qt::Checked);
        QCOMPARE(tree->topLevelItem(1)->checkState(0), Qt::PartiallyChecked);
        QCOMPARE(window->size(), QSize(700, 480));
        QCOMPARE(window->pos(), QPoint(30, 40));
    }
};

int main(int argc, char** argv) {
    RegisterTestProgramTests();
    if (calvaro::testkit::TTestProcess::IsChild())
        return calvaro::testkit::TTestProcess::RunChild();
    QApplication application(argc, argv);
    RunnerWindowTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "RunnerWindowTest.moc"
