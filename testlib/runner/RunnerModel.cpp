/*
 * Holds the state behind a test runner's views: the known tests, their check marks, the name
 * filter and the latest run. Tests are identified by their full name, suite.test, and listed in
 * registration order. A caller takes a list from AllToRun, CheckedToRun or SelectedToRun, hands it
 * to Start and then calls Advance repeatedly, while outcomes come back through the callbacks. The
 * finished run is kept until the next Start, so its counts stay readable.
 */
#include "testlib/runner/RunnerModel.h"

#include "testlib/testkit/TestRun.h"

#include <algorithm>
#include <cctype>

namespace calvaro::runner {

using testkit::TRegisteredSuite;
using testkit::TTestOutcome;

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

} // namespace

TRunnerModel::TRunnerModel(std::vector<TRegisteredSuite> suites)
    : suites_(std::move(suites)) {
    for (const TRegisteredSuite& suite : suites_) {
        for (const std::string& test : suite.tests) {
            order_.push_back(FullName(suite, test));
            checked_[order_.back()] = true;
        }
    }
}

// Destroying run_ needs the complete TTestRun type, which is included here.
TRunnerModel::~TRunnerModel() = default;

std::string TRunnerModel::FullName(const TRegisteredSuite& suite, const std::string& test) {
    return suite.name + "." + test;
}

void TRunnerModel::SetFilter(std::string_view text) {
    filter_ = Lower(text);
}

bool TRunnerModel::IsShown(const std::string& fullName) const {
    // An empty filter is found at position 0 of any name, so it shows every test.
    return Lower(fullName).find(filter_) != std::string::npos;
}

// The filter sees full names, so text that matches the suite's name shows all its tests. A suite
// without tests is not shown.
bool TRunnerModel::IsSuiteShown(const TRegisteredSuite& suite) const {
    return std::any_of(suite.tests.begin(), suite.tests.end(),
                       [&](const std::string& test) { return IsShown(FullName(suite, test)); });
}

bool TRunnerModel::IsChecked(const std::string& fullName) const {
    const auto found = checked_.find(fullName);
    return found != checked_.end() && found->second;
}

void TRunnerModel::SetChecked(const std::string& fullName, bool checked) {
    // Looked up rather than indexed, so that an unknown name, say from old settings, adds no
    // entry.
    if (auto found = checked_.find(fullName); found != checked_.end())
        found->second = checked;
}

// Changes only the tests that the filter shows; hidden ones keep their marks. CheckNone and
// CheckFailed do the same.
void TRunnerModel::CheckAll() {
    for (const std::string& name : AllToRun())
        checked_[name] = true;
}

void TRunnerModel::CheckNone() {
    for (const std::string& name : AllToRun())
        checked_[name] = false;
}

void TRunnerModel::CheckFailed() {
    // Also unchecks the shown tests that did not fail in the latest run.
    for (const std::string& name : AllToRun())
        checked_[name] = std::find(failed_.begin(), failed_.end(), name) != failed_.end();
}

TRunnerSettings TRunnerModel::Settings() const {
    TRunnerSettings settings;
    settings.failsOnNoChecks = failsOnNoChecks_;
    // Walks order_ and not AllToRun, so that unchecked tests hidden by the filter are saved too.
    for (const std::string& name : order_)
        if (!IsChecked(name))
            settings.unchecked.push_back(name);
    return settings;
}

// Only removes check marks: a test already unchecked stays so even if the saved list lacks it.
// Tests unknown when the settings were saved remain checked.
void TRunnerModel::ApplySettings(const TRunnerSettings& saved) {
    failsOnNoChecks_ = saved.failsOnNoChecks;
    for (const std::string& name : saved.unchecked)
        SetChecked(name, false);
}

std::vector<std::string> TRunnerModel::AllToRun() const {
    std::vector<std::string> shown;
    std::copy_if(order_.begin(), order_.end(), std::back_inserter(shown),
                 [this](const std::string& name) { return IsShown(name); });
    return shown;
}

std::vector<std::string> TRunnerModel::CheckedToRun() const {
    std::vector<std::string> checked;
    for (const std::string& name : AllToRun())
        if (IsChecked(name))
            checked.push_back(name);
    return checked;
}

std::vector<std::string> TRunnerModel::SelectedToRun(const std::string& suiteOrFullName) const {
    std::vector<std::string> selected;
    for (const TRegisteredSuite& suite : suites_) {
        for (const std::string& test : suite.tests) {
            const std::string name = FullName(suite, test);
            // A suite's name selects all its tests and a full name just one, in both cases only if
            // shown.
            if ((suite.name == suiteOrFullName || name == suiteOrFullName) && IsShown(name))
                selected.push_back(name);
        }
    }
    return selected;
}

void TRunnerModel::Start(std::vector<std::string> fullNames) {
    // A run in progress is left alone and the new list is dropped.
    if (IsRunning())
        return;
    failed_.clear();
    testkit::TRunSettings settings;
    settings.failsOnNoChecks = failsOnNoChecks_;
    settings.timeLimitSeconds = testkit::TRunSettings::TimeLimitFromEnvironment();
    run_ = std::make_unique<testkit::TTestRun>(std::move(fullNames), settings);
    // Both callbacks capture this, so the model must stay at its address while run_ can call them.
    // The handler is read at each call, so one set after Start is used too.
    run_->SetOnTestStart([this](const std::string& name) {
        if (onTestStart_)
            onTestStart_(name);
    });
    run_->SetOnTestEnd([this](const TTestOutcome& outcome) { Ended(outcome); });
}

void TRunnerModel::Ended(const TTestOutcome& outcome) {
    // Noted before the handler is called, so that a handler using CheckFailed already sees this
    // failure.
    if (outcome.status == TTestOutcome::Status::Failed ||
        outcome.status == TTestOutcome::Status::Error)
        failed_.push_back(outcome.FullName());
    if (onTestEnd_)
        onTestEnd_(outcome);
}

bool TRunnerModel::Advance(std::chrono::milliseconds wait) {
    return run_ && run_->Advance(wait);
}

std::vector<std::string> TRunnerModel::Stop() {
    if (!IsRunning())
        return {};
    // Stop comes first, so that the list returned is that of the ended run.
    run_->Stop();
    return run_->NotRun();
}

bool TRunnerModel::IsRunning() const noexcept {
    return run_ && run_->Running();
}

// Before the first run the total is the number of shown tests. Afterwards it comes from the run
// itself: 3 run and 7 not run give {3, 10}, whatever the filter shows by then.
TProgress TRunnerModel::Progress() const {
    if (!run_)
        return {0, static_cast<int>(AllToRun().size())};
    return {run_->RunCount(), static_cast<int>(run_->RunCount() + run_->NotRun().size())};
}

int TRunnerModel::RunCount() const noexcept {
    return run_ ? run_->RunCount() : 0;
}

int TRunnerModel::FailureCount() const noexcept {
    return run_ ? run_->FailureCount() : 0;
}

int TRunnerModel::ErrorCount() const noexcept {
    return run_ ? run_->ErrorCount() : 0;
}

double TRunnerModel::Seconds() const noexcept {
    return run_ ? run_->Seconds() : 0;
}

} // namespace calvaro::runner
