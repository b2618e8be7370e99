#include "testlib/testkit/RegisteredTests.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace calvaro::testkit {

std::vector<TRegisteredSuite> TRegisteredTests::List() {
    std::vector<TRegisteredSuite> suites;
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    for (int i = 0; i < unit.total_test_suite_count(); ++i) {
        const testing::TestSuite& suite = *unit.GetTestSuite(i);
        TRegisteredSuite& entry = suites.emplace_back(TRegisteredSuite{suite.name(), {}});
        for (int j = 0; j < suite.total_test_count(); ++j)
            entry.tests.emplace_back(suite.GetTestInfo(j)->name());
    }
    return suites;
}

namespace {

// GoogleTest's flags that decide which tests run, in which order and how often, and how a
// failure ends a test. Their defaults come from GoogleTest's variables (GTEST_FILTER,
// GTEST_SHUFFLE, GTEST_REPEAT, GTEST_BREAK_ON_FAILURE, ...) and its flag file; the tests,
// their order and their outcomes are ours, so a run sets every one of them.
struct TRunFlags {
    std::string filter;
    bool listTests = false;
    std::int32_t repeat = 1;
    bool shuffle = false;
    bool failFast = false;
    bool alsoRunDisabledTests = false;
    bool breakOnFailure = false;
    bool throwOnFailure = false;
    bool catchExceptions = true;

    static TRunFlags Current() {
        return {GTEST_FLAG_GET(filter),           GTEST_FLAG_GET(list_tests),
                GTEST_FLAG_GET(repeat),           GTEST_FLAG_GET(shuffle),
                GTEST_FLAG_GET(fail_fast),        GTEST_FLAG_GET(also_run_disabled_tests),
                GTEST_FLAG_GET(break_on_failure), GTEST_FLAG_GET(throw_on_failure),
                GTEST_FLAG_GET(catch_exceptions)};
    }
    void Set() const {
        GTEST_FLAG_SET(filter, filter);
        GTEST_FLAG_SET(list_tests, listTests);
        GTEST_FLAG_SET(repeat, repeat);
        GTEST_FLAG_SET(shuffle, shuffle);
        GTEST_FLAG_SET(fail_fast, failFast);
        GTEST_FLAG_SET(also_run_disabled_tests, alsoRunDisabledTests);
        GTEST_FLAG_SET(break_on_failure, breakOnFailure);
        GTEST_FLAG_SET(throw_on_failure, throwOnFailure);
        GTEST_FLAG_SET(catch_exceptions, catchExceptions);
    }
};

} // namespace

void TRegisteredTests::Run(const std::vector<std::string>& fullNames, TTestRunRecorder& recorder) {
    recorder.Clear();
    if (fullNames.empty())
        return;
    TRunFlags flags;
    for (const std::string& name : fullNames)
        flags.filter += (flags.filter.empty() ? "" : ":") + name;

    const TRunFlags previous = TRunFlags::Current();
    flags.Set();
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    listeners.Append(&recorder);
    // Failures are in the recorder; the result adds nothing.
    [[maybe_unused]] const int result = testing::UnitTest::GetInstance()->Run();
    listeners.Release(&recorder); // the recorder stays ours
    previous.Set();
}

} // namespace calvaro::testkit
