#pragma once

#include "autotests/window/DesignedControls.h"
#include "autotests/window/WindowUnderTest.h"
#include "rtl/Utf.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

namespace calvaro::window {

// One view under the window tests: each view's test program instantiates the suite with its
// own, as
//   INSTANTIATE_TEST_SUITE_P(Views, CalculatorWindowTest, testing::Values(&kWidgetWindow),
//                            WindowKindName);
struct WindowKind {
    const char* name;
    // Makes the window, shown and active.
    std::unique_ptr<WindowUnderTest> (*make)();
    // The view's column in the table of designed controls.
    const char* DesignedControl::*designedClass;
};

inline std::ostream& operator<<(std::ostream& out, const WindowKind* kind) {
    return out << kind->name;
}

inline std::string WindowKindName(const testing::TestParamInfo<const WindowKind*>& info) {
    return info.param->name;
}

// A text as the messages of failed checks show it.
inline std::string Utf8(const std::u16string& text) {
    return rtl::Utf16ToUtf8(text);
}

class CalculatorWindowTest : public testing::TestWithParam<const WindowKind*> {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<WindowUnderTest> window;
};

} // namespace calvaro::window
