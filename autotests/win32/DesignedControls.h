#pragma once

#include "view/win32/CalculatorViewU.h"

#include <windows.h>

namespace calvaro::win32::testing {

// Where the window's design puts each control, at 96 dpi, and what kind of native control it
// is: its class, the styles it must have and those it must not.
struct DesignedControl {
    const char* name;
    TfrmCalculatorView::ControlId id;
    const wchar_t* windowClass;
    RECT place;          // left, top, width, height in the client area
    const wchar_t* text; // nullptr: the control has no caption of its own
    bool visible;        // right after start
    DWORD styles;
    DWORD exStyles;
    DWORD notStyles;
    DWORD notExStyles;
};

constexpr DWORD kTabStop = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

// clang-format off
inline constexpr DesignedControl kDesignedControls[] = {
    {"EditFirstOp", TfrmCalculatorView::EditFirstOp, L"Edit", {16, 16, 65, 21}, nullptr, true,
     kTabStop | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, ES_MULTILINE | ES_READONLY | ES_NUMBER, 0},
    // Choose from the list only: no typing.
    {"ComboOperators", TfrmCalculatorView::ComboOperators, L"ComboBox", {96, 16, 65, 21}, nullptr,
     true, kTabStop | CBS_DROPDOWNLIST, 0, CBS_SORT | CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE, 0},
    {"EditSecondOp", TfrmCalculatorView::EditSecondOp, L"Edit", {176, 16, 65, 21}, nullptr, true,
     kTabStop | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, ES_MULTILINE | ES_READONLY | ES_NUMBER, 0},
    {"Label2", TfrmCalculatorView::Label2, L"Static", {247, 19, 8, 13}, L"=", true,
     WS_CHILD | WS_VISIBLE, 0, WS_TABSTOP, 0},
    // Read-only by the presenter.
    {"EditResult", TfrmCalculatorView::EditResult, L"Edit", {261, 16, 65, 21}, nullptr, true,
     kTabStop | ES_AUTOHSCROLL | ES_READONLY, WS_EX_CLIENTEDGE, ES_MULTILINE, 0},
    // Neither the default button nor any other kind than a push button.
    {"Button1", TfrmCalculatorView::Button1, L"Button", {16, 56, 65, 25}, L"Do Calc", true,
     kTabStop, 0, BS_TYPEMASK, 0},
    // A flat border (the box draws WS_BORDER itself and drops the style); hidden by the
    // presenter until a calculation fails.
    {"EditError", TfrmCalculatorView::EditError, L"Edit", {96, 58, 230, 19}, nullptr, false,
     WS_CHILD | WS_TABSTOP | ES_AUTOHSCROLL | ES_READONLY, 0, ES_MULTILINE | WS_VISIBLE,
     WS_EX_CLIENTEDGE | WS_EX_STATICEDGE},
};
// clang-format on

} // namespace calvaro::win32::testing
