#pragma once

#include "testlib/testkit/TestOutcome.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace testkit {

// Listens to a GoogleTest run and keeps the outcome of each test, telling failures from
// errors. Added to GoogleTest's listeners by a runner for the length of its runs.
class TTestRunRecorder : public testing::EmptyTestEventListener {
public:
    using TestHandler = std::function<void(const TTestOutcome&)>;

    void SetOnTestEnd(TestHandler handler) { onTestEnd_ = std::move(handler); }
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

private:
    void OnTestIterationStart(const testing::UnitTest&, int) override;
    void OnTestStart(const testing::TestInfo& test) override;
    void OnTestPartResult(const testing::TestPartResult& part) override;
    void OnTestEnd(const testing::TestInfo& test) override;

    int Count(TTestOutcome::Status status) const noexcept;

    std::vector<TTestOutcome> outcomes_;
    bool inTest_ = false;
    TestHandler onTestEnd_;
};

} // namespace testkit
