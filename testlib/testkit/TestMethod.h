#pragma once

#include "testlib/testkit/Checks.h"

#include <functional>
#include <gtest/gtest.h>
#include <source_location>
#include <vector>

namespace calvaro::testkit {

namespace detail {

// Runs one step of a test. An exception that leaves it is reported as an error of the
// test, with the exception's class and message; a failed check has been reported already.
void RunStep(const std::function<void()>& step, const char* stepName, const char* file, int line);
// With the option on, fails a test that executed no check.
void FailIfNoChecksExecuted(const char* file, int line);

struct TPlace {
    const char* file = nullptr;
    int line = -1;
};

// Where the fixture defines SetUp and TearDown, noted by TESTKIT_SET_UP and
// TESTKIT_TEAR_DOWN; no place where they were defined otherwise.
template <class Fixture> struct TStepPlaces {
    static inline TPlace setUp;
    static inline TPlace tearDown;
};

template <class Fixture> bool NoteSetUpPlace(const char* file, int line) {
    TStepPlaces<Fixture>::setUp = {file, line};
    return true;
}

template <class Fixture> bool NoteTearDownPlace(const char* file, int line) {
    TStepPlaces<Fixture>::tearDown = {file, line};
    return true;
}

} // namespace detail

// One published test: a method of the fixture run between the fixture's SetUp and
// TearDown, each step guarded so that an escaped exception is an error of the test, placed
// at the step's own definition.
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
        const detail::TPlace& at = detail::TStepPlaces<Fixture>::setUp;
        detail::RunStep([this] { Fixture::SetUp(); }, "SetUp", at.file, at.line);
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
        const detail::TPlace& at = detail::TStepPlaces<Fixture>::tearDown;
        detail::RunStep([this] { Fixture::TearDown(); }, "TearDown", at.file, at.line);
    }

    Method method_;
    const char* file_;
    int line_;
};

namespace detail {

template <class Fixture> struct TMethodPlace {
    void (Fixture::*method)();
    const char* file;
    int line;
};

// The places of the fixture's test methods noted by TESTKIT_TEST_METHOD.
template <class Fixture> std::vector<TMethodPlace<Fixture>>& MethodPlaces() {
    static std::vector<TMethodPlace<Fixture>> places;
    return places;
}

template <class Fixture>
bool NoteMethodPlace(void (Fixture::*method)(), const char* file, int line) {
    MethodPlaces<Fixture>().push_back({method, file, line});
    return true;
}

} // namespace detail

// Registers a method of the fixture as the test `name` of the suite `suite`, after every
// test registered before it. A failure that belongs to no line of the test (no check
// executed) is placed at the method's definition when TESTKIT_TEST_METHOD defined it, else
// at the registration.
template <class Fixture>
void RegisterTestMethod(const char* suite, const char* name, void (Fixture::*method)(),
                        std::source_location where = std::source_location::current()) {
    const char* file = where.file_name();
    const int line = static_cast<int>(where.line());
    testing::RegisterTest(suite, name, nullptr, nullptr, file, line, [=]() -> Fixture* {
        for (const auto& place : detail::MethodPlaces<Fixture>())
            if (place.method == method)
                return new TTestMethod<Fixture>(method, place.file, place.line);
        return new TTestMethod<Fixture>(method, file, line);
    });
}

} // namespace calvaro::testkit

// Begins the definition of a test method and notes its place:
//   TESTKIT_TEST_METHOD(TestICalculatorService, TestDoSum) { ... }
#define TESTKIT_TEST_METHOD(Fixture, Method)                                                       \
    [[maybe_unused]] static const bool testkitPlaceOf##Fixture##Method =                           \
        ::calvaro::testkit::detail::NoteMethodPlace(&Fixture::Method, __FILE__, __LINE__);         \
    void Fixture::Method()

// Begin the definitions of the fixture's SetUp and TearDown and note their places, where an
// exception that leaves them is reported:
//   TESTKIT_SET_UP(TestICalculatorService) { ... }
#define TESTKIT_SET_UP(Fixture)                                                                    \
    [[maybe_unused]] static const bool testkitPlaceOf##Fixture##SetUp =                            \
        ::calvaro::testkit::detail::NoteSetUpPlace<Fixture>(__FILE__, __LINE__);                   \
    void Fixture::SetUp()
#define TESTKIT_TEAR_DOWN(Fixture)                                                                 \
    [[maybe_unused]] static const bool testkitPlaceOf##Fixture##TearDown =                         \
        ::calvaro::testkit::detail::NoteTearDownPlace<Fixture>(__FILE__, __LINE__);                \
    void Fixture::TearDown()
