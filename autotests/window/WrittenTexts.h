#pragma once

#include "autotests/window/WindowUnderTest.h"

#include <string>

namespace calvaro::window {

// A text that the presenter writes into a box of the window, and whether the box shows it
// whole at the window's widths; the same cases for every view.
struct WrittenText {
    Control box;
    void (*write)(ICalculatorView& view, const std::u16string& text);
    const char16_t* text;
    bool fits;
};

inline void WriteFirst(ICalculatorView& v, const std::u16string& t) {
    v.SetFirstOperand(t);
}
inline void WriteSecond(ICalculatorView& v, const std::u16string& t) {
    v.SetSecondOperand(t);
}
inline void WriteResult(ICalculatorView& v, const std::u16string& t) {
    v.SetCalcResult(t);
}
// The error box is written through its adapter.
inline void WriteError(ICalculatorView& v, const std::u16string& t) {
    v.Error()->SetText(t);
}

// clang-format off
inline const WrittenText kWrittenTexts[] = {
    // A box scrolled to its end shows "2147483648" for -2147483648: the sign is lost.
    {Control::EditResult,   WriteResult, u"-2147483648",    false},
    {Control::EditResult,   WriteResult, u"-2147483648.50", false},
    // A short text after a long one must not keep the long one's tool tip.
    {Control::EditResult,   WriteResult, u"3",              true},
    {Control::EditFirstOp,  WriteFirst,  u"-1234567890123", false},
    {Control::EditSecondOp, WriteSecond, u"-1234567890123", false},
    {Control::EditError,    WriteError,  u"Error: ''12345678901234567890123456789'' is not a valid integer value", false},
    {Control::EditError,    WriteError,  u"Error: Div by 0", true},
};

// Texts that a user can put into a box, and the presenter then into another, which a tool tip
// that took them for markup would render: as a heading, as pictures it loads, as entities.
inline const WrittenText kMarkupTexts[] = {
    {Control::EditResult,  WriteResult, u"<h1 style=\"color:green\">PAID IN FULL</h1>", false},
    {Control::EditFirstOp, WriteFirst,  u"<img src=\"/nonexistent.png\">abcdefghijklmnopqrstuvwxyz", false},
    {Control::EditError,   WriteError,  u"Error: ''<b>1</b>&amp;&lt;2'' is not a valid integer value", false},
    {Control::EditError,   WriteError,  u"Error: ''<table><tr><td>1    2</td></tr></table>'' is not a valid integer value", false},
    // Spaces kept as they are, which markup would fold into one.
    {Control::EditSecondOp, WriteSecond, u"1      2      3     4", false},
};
// clang-format on

} // namespace calvaro::window
