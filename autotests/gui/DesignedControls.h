#pragma once

#include <QRect>

namespace calvaro {

// Where the window's description puts each control, the same for both windows.
struct DesignedControl {
    const char* name;
    const char* widgetClass;
    const char* quickClass;
    QRect geometry;      // in the client area
    const char* caption; // nullptr: the control has none of its own
    bool visible;        // right after start
};

inline constexpr DesignedControl kDesignedControls[] = {
    {"EditFirstOp", "QLineEdit", "QQuickTextField", {16, 16, 65, 21}, nullptr, true},
    {"ComboOperators", "QComboBox", "QQuickComboBox", {96, 16, 65, 21}, nullptr, true},
    {"EditSecondOp", "QLineEdit", "QQuickTextField", {176, 16, 65, 21}, nullptr, true},
    {"Label2", "QLabel", "QQuickLabel", {247, 19, 8, 13}, "=", true},
    {"EditResult", "QLineEdit", "QQuickTextField", {261, 16, 65, 21}, nullptr, true},
    {"Button1", "QPushButton", "QQuickButton", {16, 56, 65, 25}, "Do Calc", true},
    // Hidden by the presenter until a calculation fails.
    {"EditError", "QLineEdit", "QQuickTextField", {96, 58, 230, 19}, nullptr, false},
};

} // namespace calvaro
