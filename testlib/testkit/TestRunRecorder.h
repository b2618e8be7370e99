#pragma once

#include "testlib/testkit/TestOutcome.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace calvaro::testkit {

// Listens to a GoogleTest run and keeps the outcome of each test, telling failures from
// errors. Added to GoogleTest's listeners by a runner for the length of its runs.
class TTestRunRecorder : public testing::EmptyTestEventListener {
public:
    using TestHandler = std::function<void(const TTestOutcome&)>;
    using ProblemHandler = std::function<void(const TTestProblem&)>;
    using StepHandler = std::function<void(const std::string&)>;

    void SetOnTestEnd(TestHandler handler) { onTestEnd_ = std::move(handler); }
    // Each problem as soon as it is reported, and each step of a test as it starts: what a
    // test process sends on before it may die.
    void SetOnProblem(ProblemHandler handler) { onProblem_ = std::move(handler); }
    void SetOnStep(StepHandler handler) { onStep_ = std::move(handler); }
    // Forgets the outcomes of the last run; a run starts with this as well.
    void Clear() noexcept { outcomes_.clear(); }

    // The outcomes of the last run, in the order the tests ran.
    const std::vector<TTestOutcome>& Outcomes() const noexcept { return outcomes_; }
    int RunCount() const noexcept;
    int FailureCount() const noexcept;
    int ErrorCount() const noexcept;

    // The next reported problem is an error: an exception of the class ended the step.
    static void NoteError(std::string exceptionClass, std::string step);
    static void ClearNote() noexcept;
    // The running test starts its step ("SetUp", "the test", "TearDown").
    static void NoteStep(const char* step);

private:
    void OnTestIterationStart(const testing::UnitTest&, int) override;
    void OnTestStart(const testing::TestInfo& test) override;
    void OnTestPartResult(const testing::TestPartResult& part) override;
    void OnTestEnd(const testing::TestInfo& test) override;

    std::vector<TTestOutcome> outcomes_;
    bool inTest_ = false;
    TestHandler onTestEnd_;
    ProblemHandler onProblem_;
    StepHandler onStep_;
};

} // namespace calvaro::testkit
