/*
 * Runs the steps of a test and turns exceptions that escape them into fatal GoogleTest failures at
 * the given file and line. A separate check can fail a test that executed no checks, if the run
 * options ask for it.
 */
#include "testkit/TestMethod.h"

#include "rtl/Exception.h"
#include "rtl/Utf.h"
#include "testkit/RunOptions.h"
#include "testkit/TestRunRecorder.h"

#include <cxxabi.h>
#include <memory>
#include <string>
#include <typeinfo>

namespace testkit::detail {

namespace {

std::string Demangled(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates the name with malloc, hence std::free as the deleter.
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? name.get() : type.name();
}

void ReportError(const std::string& exceptionClass, const char* message, const char* step,
                 const char* file, int line) {
    // The note is set before the failure is reported and cleared afterwards, so it covers this
    // failure alone.
    TTestRunRecorder::NoteError(exceptionClass, step);
    GTEST_MESSAGE_AT_(file, line, message, testing::TestPartResult::kFatalFailure);
    TTestRunRecorder::ClearNote();
}

} // namespace

void RunStep(const std::function<void()>& step, const char* stepName, const char* file, int line) {
    try {
        // The order of the handlers matters: AssertionException is itself a std::exception, and
        // caught there it would be reported a second time.
        step();
    } catch (const testing::AssertionException&) {
        // A failed check, reported already; it ends the test as a failure.
    } catch (const rtl::Exception& e) {
        ReportError(rtl::Utf16ToUtf8(e.ClassName()), e.what(), stepName, file, line);
    } catch (const std::exception& e) {
        ReportError(Demangled(typeid(e)), e.what(), stepName, file, line);
    }
}

void FailIfNoChecksExecuted(const char* file, int line) {
    if (TRunOptions::FailsOnNoChecksExecuted() && ChecksExecuted() == 0)
        GTEST_MESSAGE_AT_(file, line, "No checks executed in TestCase",
                          testing::TestPartResult::kFatalFailure);
}

} // namespace testkit::detail
