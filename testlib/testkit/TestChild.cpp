#include "testlib/testkit/TestChild.h"

#include "testlib/testkit/ChildOrder.h"
#include "testlib/testkit/ChildReport.h"
#include "testlib/testkit/ChildSystem.h"
#include "testlib/testkit/RegisteredTests.h"
#include "testlib/testkit/RunOptions.h"
#include "testlib/testkit/TestRunRecorder.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace calvaro::testkit {

namespace {

// The order this process was started with, taken once. A variable that no runner set is
// said once and left aside: the program then runs as it would without it.
std::optional<TChildOrder> TakeOrder() {
    const std::string name(kChildVariable);
    const char* value = std::getenv(name.c_str());
    if (value == nullptr)
        return std::nullopt;
    std::optional<TChildOrder> order;
    if (const auto variable = ParseChildVariable(value)) {
        if (const auto bytes = childsystem::TakeOrder(variable->first)) {
            order = TChildOrder::Decode(*bytes);
            if (order && order->token != variable->second)
                order.reset();
        }
    }
    if (!order)
        std::fprintf(stderr,
                     "%s is set, but no test runner started this program: the variable is "
                     "ignored\n",
                     name.c_str());
        // The processes that a test starts are no test processes.
#if defined(_WIN32)
    _putenv_s(name.c_str(), "");
#else
    unsetenv(name.c_str());
#endif
    return order;
}

const std::optional<TChildOrder>& Order() {
    static const std::optional<TChildOrder> order = TakeOrder();
    return order;
}

} // namespace

void TTestChild::RunAndReport(const std::string& fullName, bool failsOnNoChecks,
                              const std::function<void(const std::string&)>& send) {
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    delete listeners.Release(listeners.default_result_printer());
    // The runner writes the XML report of the whole run, when GTEST_OUTPUT asks for one.
    delete listeners.Release(listeners.default_xml_generator());
    TRunOptions::SetFailsOnNoChecksExecuted(failsOnNoChecks);
    // On the heap: a test that calls exit() ends the program inside the run, and GoogleTest
    // then deletes the listeners it holds, this one included.
    auto recorder = std::make_unique<TTestRunRecorder>();
    recorder->SetOnStep([&](const std::string& step) { send(childreport::Step(step)); });
    recorder->SetOnProblem(
        [&](const TTestProblem& problem) { send(childreport::Problem(problem)); });
    recorder->SetOnTestEnd(
        [&](const TTestOutcome& outcome) { send(childreport::End(outcome.status)); });
    TRegisteredTests::Run({fullName}, *recorder);
}

bool TTestChild::IsChild() {
    return Order().has_value();
}

int TTestChild::Run() {
    const std::optional<TChildOrder>& given = Order();
    if (!given)
        return 1; // started as no runner's child
    const TChildOrder& order = *given;
    if (!childsystem::FollowRunner(order.runner))
        return 1; // the runner ended before the child could follow it
    RunAndReport(order.test, order.failsOnNoChecks,
                 [&](const std::string& record) { childsystem::Send(order.reportHandle, record); });
    return 0;
}

} // namespace calvaro::testkit
