#pragma once

#include "autotests/window/WindowUnderTest.h"

#include <windows.h>

namespace calvaro::win32::testing {

// What kind of native control the window's design makes each control, beyond its class: the
// styles it must have and those it must not. Place, class and caption are in the table of
// every view's window.
struct DesignedStyles {
    window::Control control;
    DWORD styles;
    DWORD exStyles;
    DWORD notStyles;
    DWORD notExStyles;
};

constexpr DWORD kTabStop = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

// clang-format off
inline constexpr DesignedStyles kDesignedStyles[] = {
    {window::Control::EditFirstOp,    kTabStop | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, ES_MULTILINE | ES_READONLY | ES_NUMBER, 0},
    // Choose from the list only: no typing; unsorted; its items drawn by the window, at one height.
    {window::Control::ComboOperators, kTabStop | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 0, CBS_SORT | CBS_OWNERDRAWVARIABLE, 0},
    {window::Control::EditSecondOp,   kTabStop | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, ES_MULTILINE | ES_READONLY | ES_NUMBER, 0},
    {window::Control::Label2,         WS_CHILD | WS_VISIBLE, 0, WS_TABSTOP, 0},
    // Read-only by the presenter.
    {window::Control::EditResult,     kTabStop | ES_AUTOHSCROLL | ES_READONLY, WS_EX_CLIENTEDGE, ES_MULTILINE, 0},
    // Neither the default button nor any other kind than a push button.
    {window::Control::Button1,        kTabStop, 0, BS_TYPEMASK, 0},
    // A flat border (the box draws WS_BORDER itself and drops the style); hidden by the
    // presenter until a calculation fails.
    {window::Control::EditError,      WS_CHILD | WS_TABSTOP | ES_AUTOHSCROLL | ES_READONLY, 0, ES_MULTILINE | WS_VISIBLE,
                                      WS_EX_CLIENTEDGE | WS_EX_STATICEDGE},
};
// clang-format on

} // namespace calvaro::win32::testing
