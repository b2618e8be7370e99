#pragma once

// What the runner window's in-process tests share: a window on a private settings file, its
// controls found by name and what they show, the fault its children put in place, and the
// main that runs those children too.
#include "autotests/testprogram/WindowTestSupport.h"
#include "testlib/runnerwindow/GUITestRunner.h"
#include "testlib/testkit/TestProcess.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <memory>
#include <string>

namespace calvaro::runnerwindowtest {

using testkit::TGUITestRunner;

// Bounded: a run of the nine tests takes well under a second, a hanging one the time limit.
constexpr int kRunTimeoutMs = 30000;

template <class W> W* Child(QWidget& window, const char* name) {
    W* child = window.findChild<W*>(QString::fromLatin1(name));
    if (!child)
        qFatal("no child %s", name);
    return child;
}

// Clicks the button and waits for the run it starts to end.
#define CLICK_AND_WAIT_FOR_RUN(window, button)                                                     \
    do {                                                                                           \
        QSignalSpy finished(&(window), &calvaro::testkit::TGUITestRunner::RunFinished);            \
        QTest::mouseClick(calvaro::runnerwindowtest::Child<QPushButton>((window), (button)),       \
                          Qt::LeftButton);                                                         \
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, calvaro::runnerwindowtest::kRunTimeoutMs);  \
    } while (false)

// A private settings file, removed before each test with what the children read from the
// environment: nothing touches the user's own file, no test's fault reaches the next test.
class TWindowFixture {
public:
    bool IsValid() const { return dir_.isValid(); }
    void Reset() const {
        QFile::remove(QString::fromStdString(settingsPath_));
        qunsetenv("CALVARO_INJECTED_FAULT");
        qunsetenv("CALVARO_TEST_TIMEOUT");
    }
    const std::string& SettingsPath() const { return settingsPath_; }
    std::unique_ptr<TGUITestRunner> MakeWindow() const {
        auto window = std::make_unique<TGUITestRunner>(settingsPath_);
        window->show();
        return window;
    }

private:
    QTemporaryDir dir_;
    std::string settingsPath_ = dir_.filePath(QStringLiteral("runner.ini")).toStdString();
};

// The test program's tests run in children of this program, which put the fault in place
// when they start.
inline void UseFault(const char* fault) {
    qputenv("CALVARO_INJECTED_FAULT", fault);
}

inline QString Counts(QWidget& window) {
    return Child<QLabel>(window, "runLabel")->text() + QStringLiteral(", ") +
           Child<QLabel>(window, "failuresLabel")->text() + QStringLiteral(", ") +
           Child<QLabel>(window, "errorsLabel")->text();
}

// Each test item's text in the column, suite after suite.
inline QStringList Results(QWidget& window, int column) {
    QStringList texts;
    QTreeWidget* tree = Child<QTreeWidget>(window, "testTree");
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        for (int j = 0; j < tree->topLevelItem(i)->childCount(); ++j)
            texts << tree->topLevelItem(i)->child(j)->text(column);
    return texts;
}

inline QList<Qt::CheckState> CheckStates(QWidget& window) {
    QList<Qt::CheckState> states;
    QTreeWidget* tree = Child<QTreeWidget>(window, "testTree");
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        for (int j = 0; j < tree->topLevelItem(i)->childCount(); ++j)
            states << tree->topLevelItem(i)->child(j)->checkState(0);
    return states;
}

// The problem list's column of each row.
inline QStringList Problems(QWidget& window, int column) {
    QStringList texts;
    QTreeWidget* list = Child<QTreeWidget>(window, "problemList");
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(column);
    return texts;
}

// Runs the test object's slots, or, in a child that a run started, the test it names.
template <class TTest> int RunWindowTest(int argc, char** argv) {
    RegisterTestProgramTests();
    if (testkit::TTestProcess::IsChild())
        return testkit::TTestProcess::RunChild();
    QApplication application(argc, argv);
    TTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace calvaro::runnerwindowtest
