#pragma once

#include "rtl/Exception.h"
#include "rtl/IntfPtr.h"
#include "rtl/Supports.h"
#include "testlib/mock/Variant.h"
#include "testlib/testkit/ExceptionClass.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace calvaro::mock {

// One entry of a mock's expected or recorded calls. An expected call stands for
// GetExpectedCalls() consecutive calls of its name; a recorded call for exactly one.
class TMockMethod {
public:
    TMockMethod(std::u16string name, int expectedCalls);

    const std::u16string& GetName() const noexcept { return name_; }
    int GetExpectedCalls() const noexcept { return expectedCalls_; }
    int GetCallsReceived() const noexcept { return callsReceived_; }
    bool HasCallsLeft() const noexcept { return callsReceived_ < expectedCalls_; }
    void AddCallReceived() noexcept { ++callsReceived_; }

    // On an expected call a null argument accepts any value at its position, and no
    // arguments at all accept any arguments.
    TMockMethod& SetArgs(std::vector<TVariant> args);
    TMockMethod& SetArgs(std::initializer_list<TVariant> args) {
        return SetArgs(std::vector<TVariant>(args));
    }
    const std::vector<TVariant>& GetArgs() const noexcept { return args_; }

    TMockMethod& SetResult(TVariant value);
    // Stores the raw reference: the result keeps nothing alive.
    template <class I> TMockMethod& SetResult(const rtl::IntfPtr<I>& reference) {
        return SetResult(TVariant(static_cast<rtl::IInterface*>(reference.get())));
    }
    const TVariant& GetResultValue() const noexcept { return result_; }

    TMockMethod& SetException(testkit::ExceptionClass exceptionClass);
    const std::optional<testkit::ExceptionClass>& GetException() const noexcept {
        return exception_;
    }
    // Raises a new exception of the class set, with an empty message.
    [[noreturn]] void RaiseException() const;

    // The result for the mock to answer with; EMockException when none was programmed.
    const TVariant& GetResult() const;
    // The result asked for contract I; EIntfCastError when it does not support I.
    template <class I> rtl::IntfPtr<I> GetResultAs() const {
        rtl::IInterface* reference = GetResult().AsInterface();
        return reference ? rtl::QueryIntf<I>(reference) : rtl::IntfPtr<I>();
    }

    // Whether the recorded call satisfies this expected call.
    bool Matches(const TMockMethod& recorded) const;

    // The name and the arguments: SetVisible(True), DoSum(1, 2), GetText.
    std::u16string CallText() const;
    // CallText with the number of calls and what the call answers with.
    std::u16string ExpectationText() const;

private:
    std::u16string name_;
    int expectedCalls_;
    int callsReceived_ = 0;
    std::vector<TVariant> args_;
    TVariant result_;
    std::optional<testkit::ExceptionClass> exception_;
};

} // namespace calvaro::mock
