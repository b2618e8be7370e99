#pragma once

#include "rtl/NoRefCountObject.h"
#include "testlib/mock/MockCalls.h"

namespace calvaro::mock {

// Mock objects count no references: handing out their contracts neither keeps them alive
// nor frees them. Whoever makes a mock frees it.
template <class... Contracts> using TNoRefCountObject = rtl::TNoRefCountObject<Contracts...>;

// The base of a mock of the given contracts: answers for them and for IInterface, and
// keeps its expected and recorded calls in TMockCalls.
template <class... Contracts>
class TMock : public TNoRefCountObject<Contracts...>, public TMockCalls {
public:
    TMock() = default;
};

} // namespace calvaro::mock
