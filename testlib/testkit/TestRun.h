#pragma once

#include "testlib/testkit/TestOutcome.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calvaro::testkit {

class TTestProcess;

struct TRunSettings {
    bool failsOnNoChecks = false;
    // A test that runs longer is ended and recorded as an error; 0: no limit.
    double timeLimitSeconds = 10;

    // The time limit a text gives: seconds, whole or with up to three decimals ("30", "2.5"),
    // at most 1000000, "0" for none; nothing for any other text.
    static std::optional<double> ParseTimeLimit(std::string_view text);
    // The time limit from CALVARO_TEST_TIMEOUT, 10 s when it is unset, empty or no time limit.
    static double TimeLimitFromEnvironment();
    // Why CALVARO_TEST_TIMEOUT is no time limit, in one line; empty when it is one or unset.
    static std::string TimeLimitProblem();
};

// The exit code of a test program that refuses a variable it reads, before any test runs.
inline constexpr int kRefusedVariableExitCode = 2;

// A run of tests, one after another, each in a process of its own (see TTestProcess).
// Advances in steps of bounded length, so that a window can run it between its events.
class TTestRun {
public:
    using Handler = std::function<void(const TTestOutcome&)>;

    // Runs the tests given by full name ("Suite.test") in this order.
    TTestRun(std::vector<std::string> fullNames, TRunSettings settings);
    ~TTestRun(); // ends the test that runs
    TTestRun(const TTestRun&) = delete;
    TTestRun& operator=(const TTestRun&) = delete;

    void SetOnTestStart(std::function<void(const std::string&)> handler) {
        onTestStart_ = std::move(handler);
    }
    void SetOnTestEnd(Handler handler) { onTestEnd_ = std::move(handler); }

    // Waits at most `wait` for the running test, starts the next one when it has ended;
    // false once the run is over.
    bool Advance(std::chrono::milliseconds wait);
    // Runs every test to its end.
    void RunToEnd();
    // Ends the running test and the run; the tests that had not ended are not run.
    void Stop();
    bool Running() const noexcept;

    // The outcomes of the tests that ended, in the order they ran.
    const std::vector<TTestOutcome>& Outcomes() const noexcept { return outcomes_; }
    // The tests that did not run: after a Stop, or while the run goes on.
    std::vector<std::string> NotRun() const;
    int RunCount() const noexcept { return static_cast<int>(outcomes_.size()); }
    int FailureCount() const noexcept;
    int ErrorCount() const noexcept;
    // Since the run started, up to its end.
    double Seconds() const noexcept;

private:
    void StartNext();
    void EndCurrent(bool timedOut);

    std::vector<std::string> fullNames_;
    TRunSettings settings_;
    std::size_t next_ = 0;
    std::unique_ptr<TTestProcess> current_;
    std::chrono::steady_clock::time_point started_;
    std::chrono::steady_clock::time_point currentStarted_;
    std::chrono::steady_clock::time_point ended_;
    bool stopped_ = false;
    std::vector<TTestOutcome> outcomes_;
    std::function<void(const std::string&)> onTestStart_;
    Handler onTestEnd_;
};

} // namespace calvaro::testkit
