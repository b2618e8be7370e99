#pragma once

#include "testlib/mock/MockMethod.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace calvaro::mock {

// The bookkeeping of a mock: the expected calls in registration order, the recorded calls
// in the order they were made, and the verification of one against the other.
class TMockCalls {
public:
    TMockCalls() = default;
    TMockCalls(const TMockCalls&) = delete;
    TMockCalls& operator=(const TMockCalls&) = delete;
    virtual ~TMockCalls() = default;

    // Appends an expected call and returns it for refining. An empty name or fewer than
    // one call is refused with EMockException.
    TMockMethod& Expects(std::u16string name, int calls = 1);

    // Records a call. The first expected call of that name with calls left answers it:
    // it raises its exception class, or its result is copied into the recorded call.
    TMockMethod& AddCall(std::u16string name);

    // Checks the recorded calls against the expected ones, in order, and raises
    // EMockVerifyException, its message starting with the label, on the first mismatch.
    // Both lists are emptied whether it passes or fails.
    void Verify(std::u16string_view label);

    std::size_t ExpectedCount() const noexcept { return expected_.size(); }
    std::size_t RecordedCount() const noexcept { return recorded_.size(); }
    const TMockMethod& Recorded(std::size_t index) const { return *recorded_.at(index); }

private:
    [[noreturn]] void Fail(std::u16string_view label, std::u16string_view reason);

    // Entries are handed out by reference, so they must not move when the list grows.
    std::vector<std::unique_ptr<TMockMethod>> expected_;
    std::vector<std::unique_ptr<TMockMethod>> recorded_;
};

} // namespace calvaro::mock
