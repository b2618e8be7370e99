/*
 * Stands in for the runner's window in tests: what is sent to it is stored in public fields for
 * the test to read, and what is asked of it comes from fields the test sets beforehand. The maps
 * keep the last value for each key, so a missing key means that nothing was ever set for it.
 * Nothing happens by itself: a timer is only noted as running, and a new place is recorded without
 * changing the one Place() returns.
 */
#pragma once

#include "testlib/runner/RunnerView.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace calvaro::fakes {

// A runner window in memory: keeps what the presenter shows, and answers with the place and
// the free area a test gives it.
class MemoryRunnerView : public runner::IRunnerView {
public:
    std::vector<runner::TTreeSuite> tree;
    std::map<std::string, bool> shown;
    std::map<std::string, runner::TCheck> checks;
    std::map<std::string, runner::TTestResult> results;
    std::map<runner::TRunnerText, std::string> texts;
    std::map<runner::TRunnerButton, bool> enabled;
    bool option = false;
    runner::TProgressBar progress;
    std::vector<runner::TProblemRow> problems;
    // -1 until a row is selected. ClearProblems leaves it as it is.
    int selectedProblem = -1;
    std::string clipboard;
    runner::TWindowPlace place;
    runner::TRect freeArea{0, 0, 1920, 1040};
    // Mutable because the const FreeArea records its argument here. It is empty both before the
    // first call and after a call without a point.
    mutable std::optional<runner::TPoint> askedNear;
    std::optional<runner::TSize> placedSize;
    std::optional<runner::TPoint> placedAt;
    // Timers now running. Starting one twice keeps a single entry, and the interval is not kept.
    std::set<runner::TRunnerTimer> timers;
    int runsFinished = 0;

    void ShowTree(const std::vector<runner::TTreeSuite>& suites) override { tree = suites; }
    void SetItemShown(const std::string& key, bool on) override { shown[key] = on; }
    void SetItemCheck(const std::string& key, runner::TCheck check) override {
        checks[key] = check;
    }
    void SetResult(const std::string& test, const runner::TTestResult& result) override {
        results[test] = result;
    }
    void SetText(runner::TRunnerText which, const std::string& text) override {
        texts[which] = text;
    }
    void SetEnabled(runner::TRunnerButton which, bool on) override { enabled[which] = on; }
    void SetOption(bool on) override { option = on; }
    void SetProgress(const runner::TProgressBar& bar) override { progress = bar; }
    void ClearProblems() override { problems.clear(); }
    void AddProblem(const runner::TProblemRow& row) override { problems.push_back(row); }
    void SelectProblem(int row) override { selectedProblem = row; }
    void CopyToClipboard(const std::string& text) override { clipboard = text; }
    runner::TWindowPlace Place() const override { return place; }
    runner::TRect FreeArea(std::optional<runner::TPoint> around) const override {
        askedNear = around;
        return freeArea;
    }
    void SetPlace(runner::TSize size, std::optional<runner::TPoint> position) override {
        placedSize = size;
        placedAt = position;
    }
    void StartTimer(runner::TRunnerTimer which, std::chrono::milliseconds /*interval*/) override {
        timers.insert(which);
    }
    void StopTimer(runner::TRunnerTimer which) override { timers.erase(which); }
    void RunEnded() override { ++runsFinished; }
};

} // namespace calvaro::fakes
