#pragma once

#include "testlib/testkit/TestOutcome.h"

#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QTimer;
class QTreeWidgetItem;

namespace Ui {
class GUITestRunner;
}

namespace calvaro::runner {
class TRunnerModel;
class TSettingsFile;
} // namespace calvaro::runner

namespace calvaro::testkit {

// The runner window: the registered suites and tests with a check box each, runs of all, of
// the checked or of the selected ones, each test in a process of its own while the window
// goes on answering; a progress bar that turns red on a failure or an error, the counts and
// times, and the message and place of the selected failure. A filter narrows the tree, and
// runs, to the tests whose names contain its text. Keeps its option, the check boxes, its size
// and its place in its settings file; when it cannot keep them it starts with its defaults,
// leaves the file alone and says so in its status line. A view of the runner, which decides.
class TGUITestRunner : public QWidget {
    Q_OBJECT

public:
    // Keeps its settings in the file at settingsPath.
    explicit TGUITestRunner(const std::string& settingsPath, QWidget* parent = nullptr);
    ~TGUITestRunner() override;

    bool IsRunning() const noexcept;

public slots:
    void RunAll();
    void RunChecked();
    void RunSelected();
    // Ends the run; the tests that had not ended are shown as not run.
    void Stop();
    void CheckAll();
    void CheckNone();
    // Checks the tests that failed or ended by an error in the last run, and no others.
    void CheckFailed();
    // Copies the message and the place of the selected failure to the clipboard.
    void CopyProblem();

signals:
    void RunFinished();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    static std::string NameOf(const QTreeWidgetItem* item);
    void FillTree();
    void ShowChecks();
    void ApplyFilter(const QString& text);
    // Before the first run the bar counts the tests that "Run All" would run.
    void ShowProgress();
    void Run(std::vector<std::string> fullNames);
    void Advance();
    void Finish();
    void ShowStart(const std::string& fullName);
    void ShowOutcome(const TTestOutcome& outcome);
    void ShowCounts();
    void ShowProblem(QTreeWidgetItem* item);
    void ShowStatus(const QString& text);
    void SetFailed(bool failed);
    void LoadSettings();
    void SaveSettings();

    std::unique_ptr<Ui::GUITestRunner> ui_;
    // What the window shows and runs; the window only shows it.
    std::unique_ptr<runner::TRunnerModel> model_;
    std::unique_ptr<runner::TSettingsFile> settingsFile_;
    QTimer* runTimer_;
    QTimer* clockTimer_;
    // Test items by full name.
    std::map<std::string, QTreeWidgetItem*> testItems_;
};

} // namespace calvaro::testkit
