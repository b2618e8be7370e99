/*
 * Runs a list of tests one after another, each through a TTestProcess of its own, and gathers an
 * outcome for each test that ends or overruns its time limit. The caller drives it: Advance starts
 * a test, waits a bounded time and passes an ended one to EndCurrent, and RunToEnd repeats that
 * until nothing is left. next_ moves on as a test starts, so the running test is at next_ - 1.
 */
#include "testlib/testkit/TestRun.h"

#include "testlib/testkit/TestProcess.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace calvaro::testkit {

namespace {

constexpr const char* kTimeLimitVariable = "CALVARO_TEST_TIMEOUT";
constexpr double kDefaultTimeLimitSeconds = 10;
constexpr double kMaxTimeLimitSeconds = 1000000;
// The longest a step of RunToEnd waits before it looks at the clock again.
constexpr std::chrono::milliseconds kRunToEndStep(1000);

} // namespace

std::optional<double> TRunSettings::ParseTimeLimit(std::string_view text) {
    // Finer than a millisecond means nothing to a run, which waits in milliseconds.
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view decimals =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    const auto digits = [](std::string_view part) {
        return part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    // Digits alone rule out signs, exponents and "inf". "2.5" passes; ".5", "5." and "1.2.3" do
    // not.
    if (whole.empty() || !digits(whole) || !digits(decimals) ||
        (point != std::string_view::npos && (decimals.empty() || decimals.size() > 3)))
        return std::nullopt;
    double seconds = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), seconds, std::chars_format::fixed);
    if (error != std::errc() || end != text.data() + text.size() || seconds > kMaxTimeLimitSeconds)
        return std::nullopt;
    return seconds;
}

double TRunSettings::TimeLimitFromEnvironment() {
    const char* text = std::getenv(kTimeLimitVariable);
    if (text == nullptr || *text == '\0')
        return kDefaultTimeLimitSeconds;
    // A malformed value falls back to the default silently; TimeLimitProblem gives the text to
    // show for it.
    return ParseTimeLimit(text).value_or(kDefaultTimeLimitSeconds);
}

std::string TRunSettings::TimeLimitProblem() {
    const char* text = std::getenv(kTimeLimitVariable);
    if (text == nullptr || *text == '\0' || ParseTimeLimit(text))
        return {};
    return std::string(kTimeLimitVariable) + "=" + text +
           " is no time limit: seconds such as 30 or 2.5 (at most three decimals, at most "
           "1000000), or 0 for none";
}

// ended_ copies started_, so started_ must be declared first in the class. A run without tests
// then lasts 0 seconds.
TTestRun::TTestRun(std::vector<std::string> fullNames, TRunSettings settings)
    : fullNames_(std::move(fullNames))
    , settings_(settings)
    , started_(std::chrono::steady_clock::now())
    , ended_(started_) {}

TTestRun::~TTestRun() = default;

bool TTestRun::Running() const noexcept {
    // While the last test runs, next_ already equals the size, so current_ has to count too.
    return !stopped_ && (current_ || next_ < fullNames_.size());
}

bool TTestRun::Advance(std::chrono::milliseconds wait) {
    if (!current_ && Running())
        StartNext();
    if (!current_)
        return false;
    auto limit = wait;
    if (settings_.timeLimitSeconds > 0) {
        const auto deadline =
            currentStarted_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                  std::chrono::duration<double>(settings_.timeLimitSeconds));
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // A wait cut short at the deadline returns with the test still running; the next call gets
        // here and kills it.
        if (left.count() <= 0) {
            current_->Kill();
            EndCurrent(true);
            return Running();
        }
        limit = std::min(limit, left);
    }
    if (current_->Wait(limit)) {
        EndCurrent(false);
        // The next test starts as this one ends: a window shows no step with none running.
        if (Running())
            StartNext();
    }
    return Running();
}

void TTestRun::RunToEnd() {
    while (Advance(kRunToEndStep)) {
    }
}

void TTestRun::Stop() {
    stopped_ = true;
    if (current_) {
        current_->Kill();
        current_.reset();
        // With tests A, B, C and B running, next_ goes from 2 back to 1, so NotRun gives B and C.
        // B gets no outcome.
        --next_; // the test that ran is one not run
    }
    ended_ = std::chrono::steady_clock::now();
}

void TTestRun::StartNext() {
    const std::string& name = fullNames_[next_++];
    if (onTestStart_)
        onTestStart_(name);
    // Taken after the callback, so its time is not charged to the test, and before the process
    // starts, which is.
    currentStarted_ = std::chrono::steady_clock::now();
    current_ = std::make_unique<TTestProcess>(name, settings_.failsOnNoChecks);
}

void TTestRun::EndCurrent(bool timedOut) {
    TChildEnd end = current_->End();
    // A killed child's own end would read as a crash or an exit code, so the time limit replaces
    // it.
    if (timedOut) {
        end.kind = TChildEnd::Kind::TimedOut;
        end.timeLimitSeconds = settings_.timeLimitSeconds;
    }
    TTestOutcome outcome =
        ComposeOutcome(fullNames_[next_ - 1], current_->Report(), end, current_->Output());
    ended_ = std::chrono::steady_clock::now();
    outcome.seconds = std::chrono::duration<double>(ended_ - currentStarted_).count();
    // Reset only after the report and output were used, and before onTestEnd_, so that a Stop from
    // the callback does not step next_ back over a finished test.
    current_.reset();
    outcomes_.push_back(std::move(outcome));
    if (onTestEnd_)
        onTestEnd_(outcomes_.back());
}

std::vector<std::string> TTestRun::NotRun() const {
    const std::size_t from = current_ ? next_ - 1 : next_;
    return {fullNames_.begin() + static_cast<std::ptrdiff_t>(from), fullNames_.end()};
}

int TTestRun::FailureCount() const noexcept {
    return CountOf(outcomes_, TTestOutcome::Status::Failed);
}

int TTestRun::ErrorCount() const noexcept {
    return CountOf(outcomes_, TTestOutcome::Status::Error);
}

double TTestRun::Seconds() const noexcept {
    const auto until = Running() ? std::chrono::steady_clock::now() : ended_;
    return std::chrono::duration<double>(until - started_).count();
}

} // namespace calvaro::testkit
