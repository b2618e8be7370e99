#pragma once

#include "view/win32/AccessibleName.h"
#include "view/win32/CalculatorViewU.h"

namespace calvaro::win32 {

// The calculator's controls as screen readers name them, as in the Qt windows; the button
// and the sign go by their captions.
// clang-format off
inline constexpr TAccessibleName kCalculatorNames[] = {
    {TfrmCalculatorView::EditFirstOp,    L"First operand"},
    {TfrmCalculatorView::EditSecondOp,   L"Second operand"},
    {TfrmCalculatorView::ComboOperators, L"Operator"},
    {TfrmCalculatorView::Button1,        nullptr},
    {TfrmCalculatorView::EditResult,     L"Result"},
    {TfrmCalculatorView::EditError,      L"Error"},
    {TfrmCalculatorView::Label2,         nullptr},
};
// clang-format on

} // namespace calvaro::win32
