#pragma once

#include "autotests/window/WindowUnderTest.h"
#include "view/win32/CalculatorViewU.h"

#include <windows.h>

namespace calvaro::win32::testing {

// The window's control of a name that the tests of every view know.
TfrmCalculatorView::ControlId IdOf(window::Control control);

// Shows the window and makes it the active one, its messages dispatched.
void ShowAndActivate(HWND main);

} // namespace calvaro::win32::testing
