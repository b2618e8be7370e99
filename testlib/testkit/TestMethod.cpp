/*
 * Guards the steps of a test so that an escaping std::exception becomes a fatal GoogleTest
 * failure, noted with the exception's class and step.
 */
#include "testlib/testkit/TestMethod.h"

#include "testlib/testkit/ExceptionClassName.h"
#include "testlib/testkit/RunOptions.h"
#include "testlib/testkit/TestRunRecorder.h"

#include <string>

namespace calvaro::testkit::detail {

namespace {

void ReportError(const std::string& exceptionClass, const char* message, const char* step,
                 const char* file, int line) {
    // The note must be in place while GoogleTest hands the failure to its listeners, and is
    // cleared so that a later failure does not carry it.
    TTestRunRecorder::NoteError(exceptionClass, step);
    GTEST_MESSAGE_AT_(file, line, message, testing::TestPartResult::kFatalFailure);
    TTestRunRecorder::ClearNote();
}

} // namespace

void RunStep(const std::function<void()>& step, const char* stepName, const char* file, int line) {
    TTestRunRecorder::NoteStep(stepName);
    try {
        step();
    } catch (const testing::AssertionException&) { // NOLINT(bugprone-empty-catch)
        // A failed check, reported already; it ends the test as a failure.
    } catch (const std::exception& e) {
        ReportError(ExceptionClassName(e), e.what(), stepName, file, line);
    }
}

// Runs inside the body's step after the method, so a method that throws never reaches it.
void FailIfNoChecksExecuted(const char* file, int line) {
    if (TRunOptions::FailsOnNoChecksExecuted() && ChecksExecuted() == 0)
        GTEST_MESSAGE_AT_(file, line, "No checks executed in TestCase",
                          testing::TestPartResult::kFatalFailure);
}

} // namespace calvaro::testkit::detail
