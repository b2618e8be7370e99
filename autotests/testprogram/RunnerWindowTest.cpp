// The runner window in-process, offscreen: what it lists, runs and counts, the no-checks
// option, failures told from errors, and the settings it keeps.
#include "autotests/testprogram/WindowTestSupport.h"
#include "testlib/runnerwindow/GUITestRunner.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

using testkit::TGUITestRunner;

class RunnerWindowTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir settingsDir_;
    std::unique_ptr<QSettings> settings_;

    std::unique_ptr<TGUITestRunner> MakeWindow() {
        auto window = std::make_unique<TGUITestRunner>(*settings_);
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
        settings_ = std::make_unique<QSettings>(settingsDir_.filePath(QStringLiteral("runner.ini")),
                                                QSettings::IniFormat);
        RegisterTestProgramTests();
    }

    void init() {
        settings_->clear();
        UseRealPresenter();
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

    void runsAllAndShowsTheCounts() {
        auto window = MakeWindow();
        QTest::mouseClick(Child<QPushButton>(*window, "runAllButton"), Qt::LeftButton);

        QCOMPARE(Counts(*window), QStringLiteral("Tests run: 9, Failures: 0, Errors: 0"));
        QProgressBar* bar = Child<QProgressBar>(*window, "progressBar");
        QCOMPARE(bar->value(), 9);
        QCOMPARE(bar->maximum(), 9);
        QVERIFY(BarColour(*window).green() > BarColour(*window).red());
        QTreeWidget* tree = Child<QTreeWidget>(*window, "testTree");
        QCOMPARE(tree->topLevelItem(1)->child(4)->text(1), QStringLiteral("OK"));
        QCOMPARE(Child<QTreeWidget>(*window, "problemList")->topLevelItemCount(), 0);
    }

    void withTheNoChecksOptionFailsThePresenterTests() {
        auto window = MakeWindow();
        Child<QCheckBox>(*window, "failIfNoChecksBox")->setChecked(true);
        QTest::mouseClick(Child<QPushButton>(*window, "runAllButton"), Qt::LeftButton);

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
        UsePresenterThatWritesAResultOnTheErrorPath();
        auto window = MakeWindow();
        QTest::mouseClick(Child<QPushButton>(*window, "runAllButton"), Qt::LeftButton);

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

    void runsOnlyTheCheckedTests() {
        auto window = MakeWindow();
        QTreeWidget* tree = Child<QTreeWidget>(*window, "testTree");
        tree->topLevelItem(1)->setCheckState(0, Qt::Unchecked); // the whole presenter suite
        tree->topLevelItem(0)->child(1)->setCheckState(0, Qt::Unchecked);
        QTest::mouseClick(Child<QPushButton>(*window, "runCheckedButton"), Qt::LeftButton);

        QCOMPARE(Counts(*window), QStringLiteral("Tests run: 3, Failures: 0, Errors: 0"));
        QCOMPARE(tree->topLevelItem(0)->child(1)->text(1), QString());
        QCOMPARE(tree->topLevelItem(0)->child(2)->text(1), QStringLiteral("OK"));
        QCOMPARE(tree->topLevelItem(1)->child(0)->text(1), QString());

        tree->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        QTest::mouseClick(Child<QPushButton>(*window, "runCheckedButton"), Qt::LeftButton);
        QCOMPARE(Counts(*window), QStringLiteral("Tests run: 0, Failures: 0, Errors: 0"));
        QCOMPARE(tree->topLevelItem(0)->child(2)->text(1), QString());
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
            window->close();
        }
        auto window = MakeWindow();
        QVERIFY(Child<QCheckBox>(*window, "failIfNoChecksBox")->isChecked());
        QTreeWidget* tree = Child<QTreeWidget>(*window, "testTree");
        QCOMPARE(tree->topLevelItem(1)->child(2)->checkState(0), Qt::Unchecked);
        QCOMPARE(tree->topLevelItem(1)->child(1)->checkState(0), Qt::Checked);
        QCOMPARE(tree->topLevelItem(1)->checkState(0), Qt::PartiallyChecked);
        QCOMPARE(window->size(), QSize(700, 480));
    }
};

QTEST_MAIN(RunnerWindowTest)
#include "RunnerWindowTest.moc"
