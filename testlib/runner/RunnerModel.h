#pragma once

#include "testlib/runner/RunnerSettings.h"
#include "testlib/testkit/RegisteredTests.h"
#include "testlib/testkit/TestOutcome.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace calvaro::testkit {
class TTestRun;
}

namespace calvaro::runner {

// How often a view shows the time of a run while a test runs.
inline constexpr std::chrono::milliseconds kClockInterval(100);
// How long one step of a run may keep a view from its events.
inline constexpr std::chrono::milliseconds kRunStep(10);

// What a run has done of what it covers; before the first run, what "Run All" would run.
struct TProgress {
    int done = 0;
    int total = 0;

    // The bar's maximum: a range of 0 to 0 is drawn as a busy indicator, an empty run is not.
    int Maximum() const noexcept { return total > 0 ? total : 1; }
};

// The runner behind a runner window: the registered tests with their check boxes, the filter
// and what it shows, the option, what each kind of run covers, and the run itself with its
// counts. A window is a view of it: it shows what the runner says and passes on what the user
// does. Checks and runs act only on the tests that the filter shows.
class TRunnerModel {
public:
    using StartHandler = std::function<void(const std::string& fullName)>;
    using EndHandler = std::function<void(const testkit::TTestOutcome&)>;

    explicit TRunnerModel(std::vector<testkit::TRegisteredSuite> suites);
    ~TRunnerModel();
    TRunnerModel(const TRunnerModel&) = delete;
    TRunnerModel& operator=(const TRunnerModel&) = delete;

    // The suites and their tests in registration order; a test is known by its full name.
    const std::vector<testkit::TRegisteredSuite>& Suites() const noexcept { return suites_; }
    static std::string FullName(const testkit::TRegisteredSuite& suite, const std::string& test);
    // Every test's full name, in registration order.
    const std::vector<std::string>& Tests() const noexcept { return order_; }

    // The filter shows the tests whose full names contain its text, letter case aside.
    void SetFilter(std::string_view text);
    bool IsShown(const std::string& fullName) const;
    // A suite is shown while one of its tests is.
    bool IsSuiteShown(const testkit::TRegisteredSuite& suite) const;

    bool IsChecked(const std::string& fullName) const;
    void SetChecked(const std::string& fullName, bool checked);
    void CheckAll();
    void CheckNone();
    // Checks the shown tests that failed or ended by an error in the last run, and no others.
    void CheckFailed();

    bool FailsOnNoChecks() const noexcept { return failsOnNoChecks_; }
    void SetFailsOnNoChecks(bool on) noexcept { failsOnNoChecks_ = on; }

    // The option and the check boxes as the settings keep them; a window adds its place.
    TRunnerSettings Settings() const;
    // Takes the option and the check boxes from kept settings; unknown tests are left out.
    void ApplySettings(const TRunnerSettings& saved);

    // What each kind of run covers, in registration order: the shown tests, the shown and
    // checked ones, the shown ones of a selected suite or the selected test if it is shown.
    std::vector<std::string> AllToRun() const;
    std::vector<std::string> CheckedToRun() const;
    std::vector<std::string> SelectedToRun(const std::string& suiteOrFullName) const;

    void SetOnTestStart(StartHandler handler) { onTestStart_ = std::move(handler); }
    void SetOnTestEnd(EndHandler handler) { onTestEnd_ = std::move(handler); }
    // Starts a run of the tests, unless one runs; the time limit comes from the environment.
    void Start(std::vector<std::string> fullNames);
    // Goes on with the run for at most a step; false once it is over.
    bool Advance(std::chrono::milliseconds wait = kRunStep);
    // Ends the run; returns the tests that had not ended, which are not run.
    std::vector<std::string> Stop();
    bool IsRunning() const noexcept;
    // Whether a run has been started since the runner was made.
    bool HasRun() const noexcept { return run_ != nullptr; }

    TProgress Progress() const;
    int RunCount() const noexcept;
    int FailureCount() const noexcept;
    int ErrorCount() const noexcept;
    // Of the last run, up to now while it runs.
    double Seconds() const noexcept;

private:
    void Ended(const testkit::TTestOutcome& outcome);

    std::vector<testkit::TRegisteredSuite> suites_;
    std::vector<std::string> order_;
    std::map<std::string, bool> checked_;
    std::string filter_;
    bool failsOnNoChecks_ = false;
    std::unique_ptr<testkit::TTestRun> run_;
    // The tests that failed or ended by an error in the last run.
    std::vector<std::string> failed_;
    StartHandler onTestStart_;
    EndHandler onTestEnd_;
};

} // namespace calvaro::runner
