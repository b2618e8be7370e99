#pragma once

// The runner window's presenter over a window in memory and a settings file of its own, with
// the probes' suites; the test gives the run its timer's calls.
#include "autotests/testprogram/MemoryRunnerView.h"
#include "autotests/testprogram/RunnerTestSupport.h"
#include "testlib/runner/RunnerPresenter.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace calvaro::runnertest {

class RunnerPresenter : public testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("calvaro-presenter-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        unsetenv("CALVARO_TEST_TIMEOUT");
    }
    void TearDown() override {
        std::filesystem::remove_all(folder_);
        unsetenv("CALVARO_TEST_TIMEOUT");
    }

    std::string SettingsPath() const { return (folder_ / "runner.ini").string(); }
    void WriteSettings(const std::string& text) const { std::ofstream(SettingsPath()) << text; }
    std::string ReadSettings() const {
        std::ifstream file(SettingsPath());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    runner::TRunnerPresenter& Open() {
        presenter_ = std::make_unique<runner::TRunnerPresenter>(
            view_, ProbeSuites({"Passes", "Throws", "Crashes", "Hangs"}), SettingsPath());
        presenter_->Open();
        return *presenter_;
    }

    // Gives the run its timer's calls until it ends; bounded.
    void RunToEnd() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (view_.timers.count(runner::TRunnerTimer::RunStep)) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the run did not end";
            presenter_->OnTimer(runner::TRunnerTimer::RunStep);
        }
    }
    // Gives the run its timer's calls until the test shows the result; bounded.
    void RunUntil(const std::string& test, const std::string& result) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (view_.results[test].result != result) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << test << " never " << result;
            presenter_->OnTimer(runner::TRunnerTimer::RunStep);
        }
    }

    // The tests that show a result, and what each shows.
    std::map<std::string, std::string> Results() const {
        std::map<std::string, std::string> shown;
        for (const auto& [test, result] : view_.results)
            if (!result.result.empty())
                shown[test] = result.result;
        return shown;
    }
    std::string Counts() {
        return view_.texts[runner::TRunnerText::RunCount] + ", " +
               view_.texts[runner::TRunnerText::Failures] + ", " +
               view_.texts[runner::TRunnerText::Errors];
    }
    // Run All, Run Checked, Run Selected, Stop.
    std::vector<bool> Buttons() {
        return {view_.enabled[runner::TRunnerButton::RunAll],
                view_.enabled[runner::TRunnerButton::RunChecked],
                view_.enabled[runner::TRunnerButton::RunSelected],
                view_.enabled[runner::TRunnerButton::Stop]};
    }

    std::filesystem::path folder_;
    fakes::MemoryRunnerView view_;
    std::unique_ptr<runner::TRunnerPresenter> presenter_;
};

} // namespace calvaro::runnertest
