#pragma once

#include "testlib/testkit/TestRunRecorder.h"

#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QSettings;
class QTreeWidgetItem;

namespace Ui {
class GUITestRunner;
}

namespace testkit {

// The runner window: the registered suites and tests with a check box each, runs of all or
// of the checked ones, a progress bar that turns red on a failure or an error, the counts,
// and the message and place of the selected failure. Keeps its option, the check boxes and
// its size in the settings given.
class TGUITestRunner : public QWidget {
    Q_OBJECT

public:
    explicit TGUITestRunner(QSettings& settings, QWidget* parent = nullptr);
    ~TGUITestRunner() override;

public slots:
    void RunAll();
    void RunChecked();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FillTree();
    void Run(const std::vector<std::string>& fullNames);
    void ShowOutcome(const TTestOutcome& outcome);
    void ShowProblem(QTreeWidgetItem* item);
    void SetFailed(bool failed);
    void LoadSettings();
    void SaveSettings();

    std::unique_ptr<Ui::GUITestRunner> ui_;
    QSettings& settings_;
    TTestRunRecorder recorder_;
    // Test items by full name, in registration order.
    std::map<std::string, QTreeWidgetItem*> testItems_;
    std::vector<std::string> order_;
};

} // namespace testkit
