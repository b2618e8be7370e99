#pragma once

#include "testlib/runner/RunnerView.h"

#include <QWidget>
#include <map>
#include <memory>
#include <string>

class QTimer;
class QTreeWidgetItem;

namespace Ui {
class GUITestRunner;
}

namespace calvaro::runner {
class TRunnerPresenter;
}

namespace calvaro::testkit {

// The runner window over Qt Widgets: the registered suites and tests in a tree with a check
// box each, the run buttons, the progress bar, the counts and the time, the failures and the
// selected one's message and place, the status line. A view of the runner presenter, which
// decides everything: the window shows what it is told and passes on what the user does.
class TGUITestRunner : public QWidget, public runner::IRunnerView {
    Q_OBJECT

public:
    // Keeps its settings in the file at settingsPath.
    explicit TGUITestRunner(const std::string& settingsPath, QWidget* parent = nullptr);
    ~TGUITestRunner() override;

    bool IsRunning() const noexcept;

signals:
    void RunFinished();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Connect();
    QTreeWidgetItem* Item(const std::string& key) const;
    static std::string KeyOf(const QTreeWidgetItem* item);
    QTimer* Timer(runner::TRunnerTimer which) const;

    // IRunnerView
    void ShowTree(const std::vector<runner::TTreeSuite>& suites) override;
    void SetItemShown(const std::string& key, bool shown) override;
    void SetItemCheck(const std::string& key, runner::TCheck check) override;
    void SetResult(const std::string& test, const runner::TTestResult& result) override;
    void SetText(runner::TRunnerText which, const std::string& text) override;
    void SetEnabled(runner::TRunnerButton which, bool enabled) override;
    void SetOption(bool on) override;
    void SetProgress(const runner::TProgressBar& bar) override;
    void ClearProblems() override;
    void AddProblem(const runner::TProblemRow& row) override;
    void SelectProblem(int row) override;
    void CopyToClipboard(const std::string& text) override;
    runner::TWindowPlace Place() const override;
    runner::TRect FreeArea(std::optional<runner::TPoint> around) const override;
    void SetPlace(runner::TSize size, std::optional<runner::TPoint> position) override;
    void StartTimer(runner::TRunnerTimer which, std::chrono::milliseconds interval) override;
    void StopTimer(runner::TRunnerTimer which) override;
    void RunEnded() override;

    std::unique_ptr<Ui::GUITestRunner> ui_;
    QTimer* runTimer_;
    QTimer* clockTimer_;
    // The tree's items by key: a suite's name, a test's full name.
    std::map<std::string, QTreeWidgetItem*> items_;
    // While the window shows what it was told, the controls' signals are not the user's.
    bool showing_ = false;
    std::unique_ptr<runner::TRunnerPresenter> presenter_;
};

} // namespace calvaro::testkit
