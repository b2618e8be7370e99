#pragma once

#include "testlib/testkit/Checks.h"

#include <functional>
#include <gtest/gtest.h>
#include <source_location>

namespace testkit {

namespace detail {

// Runs one step of a test. An exception that leaves it is reported as an error of the
// test, with the exception's class and message; a failed check has been reported already.
void RunStep(const std::function<void()>& step, const char* stepName, const char* file, int line);
// With the option on, fails a test that executed no check.
void FailIfNoChecksExecuted(const char* file, int line);

} // namespace detail

// One published test: a method of the fixture run between the fixture's SetUp and
// TearDown, each step guarded so that an escaped exception is an error of the test.
template <class Fixture> class TTestMethod final : public Fixture {
public:
    using Method = void (Fixture::*)();

    TTestMethod(Method method, const char* file, int line)
        : method_(method)
        , file_(file)
        , line_(line) {
        ResetChecksExecuted();
    }

private:
    void SetUp() override {
        detail::RunStep([this] { Fixture::SetUp(); }, "SetUp", file_, line_);
    }
    void TestBody() override {
        detail::RunStep(
            [this] {
                std::invoke(method_, static_cast<Fixture&>(*this));
                detail::FailIfNoChecksExecuted(file_, line_);
            },
            "the test", file_, line_);
    }
    void TearDown() override {
        detail::RunStep([this] { Fixture::TearDown(); }, "TearDown", file_, line_);
    }

    Method method_;
    const char* file_;
    int line_;
};

// Registers a method of the fixture as the test `name` of the suite `suite`, after every
// test registered before it.
template <class Fixture>
void RegisterTestMethod(const char* suite, const char* name, void (Fixture::*method)(),
                        std::source_location where = std::source_location::current()) {
    const char* file = where.file_name();
    const int line = static_cast<int>(where.line());
    testing::RegisterTest(suite, name, nullptr, nullptr, file, line, [=]() -> Fixture* {
        return new TTestMethod<Fixture>(method, file, line);
    });
}

} // namespace testkit
