// The message every window shows for a failure that escaped an event handler.
#include "view/rules/ExceptionMessage.h"

#include "rtl/Exception.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using calvaro::ExceptionMessage;

TEST(ExceptionMessage, IsTheFailuresOwnTextOrSaysItIsUnknown) {
    // clang-format off
    const struct { std::exception_ptr failure; const char16_t* shown; const char* fault; } cases[] = {
        {std::make_exception_ptr(calvaro::rtl::Exception(u"Argument out of range")),
                                                   u"Argument out of range", "an Exception's message lost"},
        {std::make_exception_ptr(std::runtime_error("caf\xC3\xA9")), u"caf\u00E9", "what() not read as UTF-8"},
        {std::make_exception_ptr(42),              u"Unknown exception",     "a thrown int escaped the window"},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(ExceptionMessage(c.failure), c.shown) << c.fault;
}

} // namespace
