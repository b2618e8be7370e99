#pragma once

#include "testlib/runner/RunnerColours.h"
#include "view/win32/Handles.h"

#include <string>
#include <string_view>
#include <windows.h>

namespace calvaro::win32 {

// The native runner window's controls, their design at 96 dpi and how they are laid out at
// the window's dpi: what only Windows needs to show the runner.
struct TRunnerControls {
    // The controls' identifiers, in the tab order.
    enum ControlId : int {
        FilterEdit = 100,
        CheckAllButton,
        CheckNoneButton,
        CheckFailedButton,
        FailIfNoChecksBox,
        TestTree,
        RunAllButton,
        RunCheckedButton,
        RunSelectedButton,
        StopButton,
        ProgressBar,
        RunLabel,
        FailuresLabel,
        ErrorsLabel,
        TimeLabel,
        ProblemList,
        MessageView,
        PlaceView,
        CopyButton,
        StatusLabel,
    };
};

inline constexpr DWORD kRunnerWindowStyle = WS_OVERLAPPEDWINDOW;
// Tab and the mnemonics reach into the controls, as in a dialog.
inline constexpr DWORD kRunnerWindowExStyle = WS_EX_CONTROLPARENT;

// Makes the window's controls, in the tab order; throws when one cannot be made.
void CreateRunnerControls(HWND window);
// The system's message font at the dpi, for every control.
UniqueFont RunnerFont(UINT dpi);
void SetRunnerFont(HWND window, HFONT font);
// Lays the controls out over the client area at the dpi.
void LayoutRunnerControls(HWND window, UINT dpi);
// The window's smallest size, frame and all, never more than the free area of its monitor.
SIZE MinimumRunnerSize(HWND window, UINT dpi);

// The frame around a client area at the dpi: how far it reaches out on each side.
RECT RunnerFrame(UINT dpi);
// Between pixels at the dpi and at 96 dpi, the unit the runner keeps places in.
int Scale(int pixels, UINT dpi);
int Unscale(int pixels, UINT dpi);

// Draws the progress bar as the runner shows it on every system, styled or not.
void SubclassProgressBar(HWND bar);

std::wstring Wide(std::string_view utf8);
// Windows' controls and clipboard break lines with CR LF.
std::wstring WideLines(std::string_view utf8);
std::string Utf8(HWND window);
COLORREF ColourRef(runner::TColour colour);

} // namespace calvaro::win32
