/*
 * Matches expected against recorded calls twice, by different rules. While the mock is in use,
 * AddCall finds an answer by name alone; afterwards Verify walks both lists in step and checks
 * order and arguments too. References handed out by Expects and AddCall end when Verify empties
 * the lists.
 */
#include "testlib/mock/MockCalls.h"

#include "rtl/IntegerText.h"
#include "testlib/mock/MockExceptions.h"

#include <utility>

namespace calvaro::mock {

TMockMethod& TMockCalls::Expects(std::u16string name, int calls) {
    if (name.empty())
        throw EMockException(u"An expected call needs the name of an operation.");
    if (calls < 1)
        throw EMockException(u"An expected call of '" + name + u"' needs at least 1 call, not " +
                             rtl::IntToStr(calls) + u".");
    expected_.push_back(std::make_unique<TMockMethod>(std::move(name), calls));
    return *expected_.back();
}

TMockMethod& TMockCalls::AddCall(std::u16string name) {
    // Recorded before the answer is sought, so a call that ends in an exception is still there to
    // verify.
    recorded_.push_back(std::make_unique<TMockMethod>(std::move(name), 1));
    TMockMethod& call = *recorded_.back();
    for (const auto& expected : expected_) {
        // The new entry has no arguments yet, so only names can be compared. With expectations of
        // 2 calls and then 1 call of the same name, the third call gets the second one's answer.
        if (expected->GetName() == call.GetName() && expected->HasCallsLeft()) {
            expected->AddCallReceived();
            if (expected->GetException())
                expected->RaiseException();
            call.SetResult(expected->GetResultValue());
            break;
        }
    }
    return call;
}

void TMockCalls::Verify(std::u16string_view label) {
    std::size_t next = 0;
    for (const auto& expected : expected_) {
        for (int i = 0; i < expected->GetExpectedCalls(); ++i) {
            // Fail does not return, which keeps the index below in range.
            if (next == recorded_.size())
                Fail(label, u"Number of calls < expectations.");
            const TMockMethod& recorded = *recorded_[next];
            if (!expected->Matches(recorded))
                Fail(label, u"Unexpected call to " + recorded.CallText());
            ++next;
        }
    }
    if (next != recorded_.size())
        Fail(label, u"Number of calls > expectations.");
    expected_.clear();
    recorded_.clear();
}

void TMockCalls::Fail(std::u16string_view label, std::u16string_view reason) {
    std::u16string message = std::u16string(label) + u": " + std::u16string(reason);
    message += u"\nExpected calls:";
    for (const auto& expected : expected_)
        message += u"\n  " + expected->ExpectationText();
    message += u"\nRecorded calls:";
    for (const auto& recorded : recorded_)
        message += u"\n  " + recorded->CallText();
    // Emptied only now, since the message is built from the entries.
    expected_.clear();
    recorded_.clear();
    throw EMockVerifyException(std::move(message));
}

} // namespace calvaro::mock
