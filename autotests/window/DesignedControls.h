#pragma once

#include "autotests/window/WindowUnderTest.h"

namespace calvaro::window {

// Where the window's description puts each control, the same for every view, and the class
// that each view makes it of.
struct DesignedControl {
    Control control;
    const char* widgetClass;
    const char* quickClass;
    const char* win32Class;
    Rect geometry;       // in the client area
    const char* caption; // nullptr: the control has none of its own
    bool visible;        // right after start
};

// clang-format off
inline constexpr DesignedControl kDesignedControls[] = {
    {Control::EditFirstOp,    "QLineEdit",   "QQuickTextField", "Edit",     {16, 16, 65, 21},  nullptr,   true},
    {Control::ComboOperators, "QComboBox",   "QQuickComboBox",  "ComboBox", {96, 16, 65, 21},  nullptr,   true},
    {Control::EditSecondOp,   "QLineEdit",   "QQuickTextField", "Edit",     {176, 16, 65, 21}, nullptr,   true},
    {Control::Label2,         "QLabel",      "QQuickLabel",     "Static",   {247, 19, 8, 13},  "=",       true},
    {Control::EditResult,     "QLineEdit",   "QQuickTextField", "Edit",     {261, 16, 65, 21}, nullptr,   true},
    {Control::Button1,        "QPushButton", "QQuickButton",    "Button",   {16, 56, 65, 25},  "Do Calc", true},
    // Hidden by the presenter until a calculation fails.
    {Control::EditError,      "QLineEdit",   "QQuickTextField", "Edit",     {96, 58, 230, 19}, nullptr,   false},
};
// clang-format on

// The text boxes, in the tab order.
inline constexpr Control kTextBoxes[] = {Control::EditFirstOp, Control::EditSecondOp,
                                         Control::EditResult, Control::EditError};

} // namespace calvaro::window
