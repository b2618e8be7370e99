// Windows: the system's words for an error are UTF-8, as every text of a run, in a language
// whose words are not ASCII; its ctest entry runs it in German.
#include "testlib/testkit/SystemErrorText.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

TEST(SystemErrorText, IsTheSystemsWordsInUtf8) {
    // Read as the ANSI code page, the narrow function's "ü" was the byte 0xFC.
    EXPECT_EQ(calvaro::testkit::SystemErrorText(ERROR_NOT_ENOUGH_MEMORY),
              "Nicht gen\xC3\xBCgend Arbeitsspeicher");
    EXPECT_EQ(calvaro::testkit::SystemErrorText(0xDEADBEEF), "error 3735928559");
}

} // namespace
