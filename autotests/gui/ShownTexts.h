#pragma once

#include "logic/CalculatorViewIntfU.h"

#include <Qt>
#include <string>
#include <utility>

namespace calvaro {

// A text that the presenter writes into a box of the window, and whether the box shows it
// whole at the window's widths; the same cases for both windows.
struct WrittenText {
    const char* box;
    void (*write)(ICalculatorView& view, const std::u16string& text);
    const char16_t* text;
    bool fits;
};

inline const WrittenText kWrittenTexts[] = {
    // A box scrolled to its end shows "2147483648" for -2147483648: the sign is lost.
    {"EditResult", [](ICalculatorView& v, const std::u16string& t) { v.SetCalcResult(t); },
     u"-2147483648", false},
    {"EditResult", [](ICalculatorView& v, const std::u16string& t) { v.SetCalcResult(t); },
     u"-2147483648.50", false},
    // A short text after a long one must not keep the long one's tool tip.
    {"EditResult", [](ICalculatorView& v, const std::u16string& t) { v.SetCalcResult(t); }, u"3",
     true},
    {"EditFirstOp", [](ICalculatorView& v, const std::u16string& t) { v.SetFirstOperand(t); },
     u"-1234567890123", false},
    {"EditSecondOp", [](ICalculatorView& v, const std::u16string& t) { v.SetSecondOperand(t); },
     u"-1234567890123", false},
    // The error box is written through its adapter.
    {"EditError", [](ICalculatorView& v, const std::u16string& t) { v.Error()->SetText(t); },
     u"Error: ''12345678901234567890123456789'' is not a valid integer value", false},
    {"EditError", [](ICalculatorView& v, const std::u16string& t) { v.Error()->SetText(t); },
     u"Error: Div by 0", true},
};

// The ways a box gains the focus other than by a click, each of which selects its text.
inline constexpr std::pair<Qt::FocusReason, const char*> kFocusReasonsThatSelect[] = {
    {Qt::TabFocusReason, "Tab"},
    {Qt::BacktabFocusReason, "Shift+Tab"},
    {Qt::ActiveWindowFocusReason, "the window's activation"},
    {Qt::ShortcutFocusReason, "a shortcut"},
    {Qt::OtherFocusReason, "the program"},
};

} // namespace calvaro
