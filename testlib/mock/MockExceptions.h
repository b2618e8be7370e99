#pragma once

#include "rtl/Exception.h"

namespace calvaro::mock {

// A mock was used in a way that it cannot answer: a call without a programmed result,
// an expectation that cannot be registered, a value that does not convert.
RTL_DECLARE_EXCEPTION(EMockException, rtl::Exception);
// A verification found calls that differ from the expected ones.
RTL_DECLARE_EXCEPTION(EMockVerifyException, EMockException);
// A variant value asked for as a kind that it cannot be read as.
RTL_DECLARE_EXCEPTION(EVariantTypeCastError, EMockException);

} // namespace calvaro::mock
