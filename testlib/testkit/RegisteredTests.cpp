#include "testlib/testkit/RegisteredTests.h"

#include <gtest/gtest.h>

namespace testkit {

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

void TRegisteredTests::Run(const std::vector<std::string>& fullNames, TTestRunRecorder& recorder) {
    recorder.Clear();
    if (fullNames.empty())
        return;
    std::string filter;
    for (const std::string& name : fullNames)
        filter += (filter.empty() ? "" : ":") + name;

    const std::string previousFilter = GTEST_FLAG_GET(filter);
    GTEST_FLAG_SET(filter, filter);
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    listeners.Append(&recorder);
    // Failures are in the recorder; the result adds nothing.
    [[maybe_unused]] const int result = testing::UnitTest::GetInstance()->Run();
    listeners.Release(&recorder); // the recorder stays ours
    GTEST_FLAG_SET(filter, previousFilter);
}

} // namespace testkit
