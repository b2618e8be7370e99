/*
 * Turns GoogleTest's events into a list of outcomes for the current iteration. OnTestStart adds an
 * outcome that counts as passed, OnTestPartResult changes it as results come in, and OnTestEnd
 * hands it to the handler, so the last entry belongs to the running test. The static functions
 * reach the recorder through variables shared by the whole process, which have no lock: `note`
 * tells that a problem comes from an exception, and `running` receives the names of steps.
 */
#include "testlib/testkit/TestRunRecorder.h"

#include <optional>
#include <utility>

namespace calvaro::testkit {

namespace {

struct ErrorNote {
    std::string exceptionClass;
    std::string step;
};
std::optional<ErrorNote> note;
// The recorder of the running test, for the notes of its steps.
TTestRunRecorder* running = nullptr;

bool StartsWith(const char* text, std::string_view prefix) {
    return std::string_view(text).substr(0, prefix.size()) == prefix;
}

} // namespace

void TTestRunRecorder::NoteError(std::string exceptionClass, std::string step) {
    note = ErrorNote{std::move(exceptionClass), std::move(step)};
}

void TTestRunRecorder::ClearNote() noexcept {
    note.reset();
}

void TTestRunRecorder::NoteStep(const char* step) {
    if (running && running->onStep_)
        running->onStep_(step);
}

void TTestRunRecorder::OnTestIterationStart(const testing::UnitTest&, int) {
    outcomes_.clear();
}

void TTestRunRecorder::OnTestStart(const testing::TestInfo& test) {
    outcomes_.push_back({test.test_suite_name(), test.name(), TTestOutcome::Status::Passed, {}});
    inTest_ = true;
    running = this;
}

void TTestRunRecorder::OnTestPartResult(const testing::TestPartResult& part) {
    // A result from outside a test, such as a suite's own set-up, is dropped: the list may be
    // empty then, or end with another test.
    if (!inTest_ || part.type() == testing::TestPartResult::kSuccess)
        return;
    TTestOutcome& outcome = outcomes_.back();
    if (part.type() == testing::TestPartResult::kSkip) {
        // A skip does not hide an earlier failure, while a failure after a skip replaces it below.
        if (outcome.status == TTestOutcome::Status::Passed)
            outcome.status = TTestOutcome::Status::Skipped;
        return;
    }
    TTestProblem problem;
    problem.message = part.message();
    // GoogleTest gives a null file name when the place is unknown, and a string must not be built
    // from null.
    problem.file = part.file_name() ? part.file_name() : "";
    problem.line = part.line_number();
    // The note is read but not used up: it marks each further problem as an error until ClearNote
    // is called.
    if (note) {
        problem.kind = TTestProblem::Kind::Error;
        problem.exceptionClass = note->exceptionClass;
        problem.step = note->step;
    } else if (StartsWith(part.message(), "C++ exception with description") ||
               StartsWith(part.message(), "Unknown C++ exception")) {
        // GoogleTest's own report of an exception that left a step we do not guard.
        problem.kind = TTestProblem::Kind::Error;
    }
    // The first problem decides the outcome, as it ended the test.
    if (outcome.status == TTestOutcome::Status::Passed ||
        outcome.status == TTestOutcome::Status::Skipped)
        outcome.status = problem.kind == TTestProblem::Kind::Error ? TTestOutcome::Status::Error
                                                                   : TTestOutcome::Status::Failed;
    // Called before the move below, which takes the texts out of `problem`.
    if (onProblem_)
        onProblem_(problem);
    outcome.problems.push_back(std::move(problem));
}

void TTestRunRecorder::OnTestEnd(const testing::TestInfo&) {
    inTest_ = false;
    running = nullptr;
    if (onTestEnd_)
        onTestEnd_(outcomes_.back());
}

int TTestRunRecorder::RunCount() const noexcept {
    return static_cast<int>(outcomes_.size());
}
int TTestRunRecorder::FailureCount() const noexcept {
    return CountOf(outcomes_, TTestOutcome::Status::Failed);
}
int TTestRunRecorder::ErrorCount() const noexcept {
    return CountOf(outcomes_, TTestOutcome::Status::Error);
}

} // namespace calvaro::testkit
