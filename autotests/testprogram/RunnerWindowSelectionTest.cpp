// The runner window in-process, offscreen: which tests a run takes, the checked, the
// selected or those the filter shows, and the buttons that check them.
#include "autotests/testprogram/RunnerWindowSupport.h"

#include <QLineEdit>

using namespace calvaro::runnerwindowtest;

// Drives a real runner window by simulated clicks and keys and reads the outcome from its tree and
// its line of counts. Each test makes its own window after init has reset the fixture they share.
// The tree's first suite holds four tests and its second five, so the lists of nine results or
// check states run through the first suite and then the second: index 4 is the second suite's
// first test. A run goes on while events are handled, so a test waits for its end before it reads
// any result.
class RunnerWindowSelectionTest : public QObject {
    Q_OBJECT

private:
    // Qt Test calls all the slots on one object, so this outlives each test and init has to reset
    // it.
    TWindowFixture fixture_;

private slots:
    // When this fails, Qt Test runs none of the test functions.
    void initTestCase() { QVERIFY(fixture_.IsValid()); }
    void init() { fixture_.Reset(); }

    void runsOnlyTheCheckedTests() {
        auto window = fixture_.MakeWindow();
        QTreeWidget* tree = Child<QTreeWidget>(*window, "testTree");
        tree->topLevelItem(1)->setCheckState(0, Qt::Unchecked); // the whole presenter suite
        tree->topLevelItem(0)->child(1)->setCheckState(0, Qt::Unchecked);
        CLICK_AND_WAIT_FOR_RUN(*window, "runCheckedButton");

        // The first suite's four tests less the one unchecked.
        QCOMPARE(Counts(*window), QStringLiteral("Tests run: 3, Failures: 0, Errors: 0"));
        QCOMPARE(tree->topLevelItem(0)->child(1)->text(1), QString());
        QCOMPARE(tree->topLevelItem(0)->child(2)->text(1), QStringLiteral("OK"));
        QCOMPARE(tree->topLevelItem(1)->child(0)->text(1), QString());

        // With nothing checked a run still starts and ends, and it clears the results of the run
        // before: the OK seen above is gone afterwards.
        tree->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        CLICK_AND_WAIT_FOR_RUN(*window, "runCheckedButton");
        QCOMPARE(Counts(*window), QStringLiteral("Tests run: 0, Failures: 0, Errors: 0"));
        QCOMPARE(tree->topLevelItem(0)->child(2)->text(1), QString());
    }

    void runsTheSelectedTestOrSuiteAloneByButtonAndByDoubleClick() {
        auto window = fixture_.MakeWindow();
        QTreeWidget* tree = Child<QTreeWidget>(*window, "testTree");
        tree->setCurrentItem(tree->topLevelItem(1)->child(1));
        CLICK_AND_WAIT_FOR_RUN(*window, "runSelectedButton");
        QCOMPARE(Counts(*window), QStringLiteral("Tests run: 1, Failures: 0, Errors: 0"));
        // Index 5 is the second suite's second test: four tests of the first suite, then child 1.
        QCOMPARE(Results(*window, 1), (QStringList{"", "", "", "", "", "OK", "", "", ""}));

        // The spy records only what is emitted after it is made, so it must come before the
        // clicks.
        QSignalSpy finished(window.get(), &TGUITestRunner::RunFinished);
        // The rectangle is in the viewport's coordinates, so the mouse events go to the viewport
        // and not to the tree.
        const QPoint suite = tree->visualItemRect(tree->topLevelItem(0)).center();
        // The view takes a double-click only on the item the press was on.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, suite);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, suite);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kRunTimeoutMs);
        QCOMPARE(Counts(*window), QStringLiteral("Tests run: 4, Failures: 0, Errors: 0"));
        // By default a tree view opens or closes an item with children on a double-click, which
        // would hide the results just made.
        QVERIFY2(tree->topLevelItem(0)->isExpanded(), "the suite was closed on its results");
    }

    void checksAllNoneOrTheFailedTests() {
        UseFault("writes-result-on-error-path");
        auto window = fixture_.MakeWindow();
        CLICK_AND_WAIT_FOR_RUN(*window, "runAllButton");
        // Needs the finished run above to know which tests failed. It also takes the check off
        // those that passed, so one of nine remains.
        QTest::mouseClick(Child<QPushButton>(*window, "checkFailedButton"), Qt::LeftButton);
        QList<Qt::CheckState> onlyTheLast(9, Qt::Unchecked);
        onlyTheLast.back() = Qt::Checked;
        QCOMPARE(CheckStates(*window), onlyTheLast);
        // All starts from one checked test and None from nine, so each click has a change to show.
        QTest::mouseClick(Child<QPushButton>(*window, "checkAllButton"), Qt::LeftButton);
        QCOMPARE(CheckStates(*window), QList<Qt::CheckState>(9, Qt::Checked));
        QTest::mouseClick(Child<QPushButton>(*window, "checkNoneButton"), Qt::LeftButton);
        QCOMPARE(CheckStates(*window), QList<Qt::CheckState>(9, Qt::Unchecked));
    }

    void narrowsTheTreeAndTheRunsToTheTestsTheFilterShows() {
        auto window = fixture_.MakeWindow();
        // The names contain "Div"; typing capitals shows that the filter ignores case.
        QTest::keyClicks(Child<QLineEdit>(*window, "filterEdit"), QStringLiteral("DIV"));
        QTreeWidget* tree = Child<QTreeWidget>(*window, "testTree");
        QStringList shown;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            for (int j = 0; j < tree->topLevelItem(i)->childCount(); ++j)
                if (!tree->topLevelItem(i)->child(j)->isHidden())
                    shown << tree->topLevelItem(i)->child(j)->text(0);
        QCOMPARE(shown,
                 (QStringList{"TestDoDiv", "testDoSimpleDiv", "testDoDivWithDivByZeroException"}));
        // Run All means all that are shown: three of the nine.
        CLICK_AND_WAIT_FOR_RUN(*window, "runAllButton");
        QCOMPARE(Counts(*window), QStringLiteral("Tests run: 3, Failures: 0, Errors: 0"));

        Child<QLineEdit>(*window, "filterEdit")->setText(QStringLiteral("testDoSimpleSum"));
        QVERIFY(tree->topLevelItem(0)->isHidden()); // no service test matches
        Child<QLineEdit>(*window, "filterEdit")->clear();
        // A suite and its tests are hidden separately, so both must be seen to come back.
        QVERIFY(!tree->topLevelItem(0)->isHidden());
        QVERIFY(!tree->topLevelItem(0)->child(0)->isHidden());
    }

    void runsAndChecksOnlyTheTestsTheFilterShows() {
        UseFault("writes-result-on-error-path"); // the last presenter test ends by an error
        auto window = fixture_.MakeWindow();
        CLICK_AND_WAIT_FOR_RUN(*window, "runAllButton");
        QTreeWidget* tree = Child<QTreeWidget>(*window, "testTree");
        QLineEdit* filter = Child<QLineEdit>(*window, "filterEdit");
        // The selected test is hidden by the filter: Run Selected runs none.
        tree->setCurrentItem(tree->topLevelItem(1)->child(0));
        filter->setText(QStringLiteral("Div"));
        // Hiding an item leaves it the current one; without that, the run below would have no
        // hidden selection to pass over.
        QVERIFY(tree->currentItem()->isHidden());
        CLICK_AND_WAIT_FOR_RUN(*window, "runSelectedButton");
        QCOMPARE(Counts(*window), QStringLiteral("Tests run: 0, Failures: 0, Errors: 0"));

        // Each check button changes the three tests shown and no other.
        const QList<Qt::CheckState> hiddenUnchecked = {Qt::Unchecked, Qt::Unchecked, Qt::Unchecked,
                                                       Qt::Checked,   Qt::Unchecked, Qt::Unchecked,
                                                       Qt::Unchecked, Qt::Checked,   Qt::Checked};
        // The filter must be off here, or Check None would reach only the three tests shown and
        // leave the other six checked.
        filter->clear();
        QTest::mouseClick(Child<QPushButton>(*window, "checkNoneButton"), Qt::LeftButton);
        filter->setText(QStringLiteral("Div"));
        QTest::mouseClick(Child<QPushButton>(*window, "checkAllButton"), Qt::LeftButton);
        QCOMPARE(CheckStates(*window), hiddenUnchecked);
        QTest::mouseClick(Child<QPushButton>(*window, "checkNoneButton"), Qt::LeftButton);
        // Only the three shown tests were checked, so unchecking them leaves none.
        QCOMPARE(CheckStates(*window), QList<Qt::CheckState>(9, Qt::Unchecked));
        filter->clear();
        QTest::mouseClick(Child<QPushButton>(*window, "checkAllButton"), Qt::LeftButton);
        filter->setText(QStringLiteral("Sum"));
        QTest::mouseClick(Child<QPushButton>(*window, "checkFailedButton"), Qt::LeftButton);
        QList<Qt::CheckState> sumsUnchecked(9, Qt::Checked);
        // The two tests that match "Sum" come first in their suites, at 0 and 4. Neither failed,
        // so they lose their checks; the test that did fail is hidden and keeps the check it had.
        sumsUnchecked[0] = sumsUnchecked[4] = Qt::Unchecked;
        QCOMPARE(CheckStates(*window), sumsUnchecked);
    }
};

// The class is declared in this source file, so its moc output has to be included below, after the
// class is complete.
int main(int argc, char** argv) {
    return RunWindowTest<RunnerWindowSelectionTest>(argc, argv);
}
#include "RunnerWindowSelectionTest.moc"
