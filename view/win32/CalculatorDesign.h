#pragma once

#include "view/win32/CalculatorViewU.h"
#include "view/win32/Handles.h"

#include <span>
#include <windows.h>

// The calculator window's design, the native window's counterpart of the Qt windows' form and
// QML: the window, the controls it is made of, and how each takes the window's dpi.
namespace calvaro::win32::design {

inline constexpr wchar_t kClassName[] = L"CalvaroCalculator";
inline constexpr wchar_t kCaption[] = L"Passive View - Sample 01";
// A fixed single border with the system menu, the close box and the minimise button.
inline constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
inline constexpr DWORD kWindowExStyle = 0;

// In pixels at 96 dpi.
inline constexpr SIZE kClientSize{342, 95};
inline constexpr int kFontPixels = 11;
inline constexpr int kOperatorItemHeight = 13;

struct ControlDesign {
    TfrmCalculatorView::ControlId id;
    const wchar_t* windowClass;
    DWORD style;
    DWORD exStyle;
    RECT place; // left, top, width, height
    const wchar_t* text;
};

// Every control, in the tab order, which is the order of creation.
std::span<const ControlDesign> Controls();

inline constexpr TfrmCalculatorView::ControlId kTextBoxes[] = {
    TfrmCalculatorView::EditFirstOp, TfrmCalculatorView::EditSecondOp,
    TfrmCalculatorView::EditResult, TfrmCalculatorView::EditError};

UniqueFont MakeTahoma(int pixels, int weight);
// Gives the window the client area asked for, its frame as the system draws it.
void SetClientSize(HWND window, int width, int height);
int Scaled(int pixels, UINT dpi);
// The window's outer rectangle for a client area at a dpi.
RECT WindowRectFor(SIZE client, UINT dpi);
// A control's place and size at a dpi: left, top, width, height, the list's with its
// drop-down part.
RECT PlaceAt(const ControlDesign& c, UINT dpi);
// What else a control takes from the dpi: its font, and the list the heights of its items
// and of its closed box.
void FitToDpi(HWND control, const ControlDesign& c, HFONT font, HFONT errorFont, UINT dpi);
// An operator item, in the list or in the closed box, as the system would draw it, its text
// `margin` pixels from the left.
void DrawOperatorItem(const DRAWITEMSTRUCT& item, int margin);

} // namespace calvaro::win32::design
