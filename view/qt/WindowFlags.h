#pragma once

#include <Qt>

namespace calvaro {

// The calculator window's frame in both Qt views: a title with the system menu, minimise and
// close, and no maximise button, for a window of fixed size.
inline constexpr Qt::WindowFlags kCalculatorWindowFlags =
    Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
    Qt::WindowCloseButtonHint;

} // namespace calvaro
