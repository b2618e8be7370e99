#include "testlib/runnerwin32/RunnerDesign.h"
#include "view/win32/CalvaroApplication.h"
#include "view/win32/WideText.h"

#include <commctrl.h>
#include <exception>

namespace calvaro::win32 {

namespace {

// The progress bar as the runner shows it on every system, styled or not: its fill in the
// colour it was given, and over it its text, "3 / 9", centred in black. The control keeps the
// range, the position, the colour and the text, which the system's accessibility reads.
void PaintProgress(HWND bar, HDC dc) {
    RECT client{};
    GetClientRect(bar, &client);
    PBRANGE range{};
    SendMessageW(bar, PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
    const auto position = static_cast<int>(SendMessageW(bar, PBM_GETPOS, 0, 0));
    const auto colour = static_cast<COLORREF>(SendMessageW(bar, PBM_GETBARCOLOR, 0, 0));

    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    FrameRect(dc, &client, GetSysColorBrush(COLOR_BTNSHADOW));
    RECT fill = client;
    InflateRect(&fill, -1, -1);
    if (range.iHigh > range.iLow)
        fill.right = fill.left + MulDiv(fill.right - fill.left, position - range.iLow,
                                        range.iHigh - range.iLow);
    const UniqueBrush brush(CreateSolidBrush(colour));
    FillRect(dc, &fill, brush.get());

    const auto font = reinterpret_cast<HFONT>(SendMessageW(GetParent(bar), WM_GETFONT, 0, 0));
    const SelectedObject selected(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    const std::wstring text = ToWide(WindowText(bar));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &client,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

LRESULT ProgressMessage(HWND bar, UINT message, WPARAM wParam, LPARAM lParam);

// Called by the system: nothing may unwind through its code.
LRESULT CALLBACK ProgressProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/,
                              DWORD_PTR /*data*/) {
    try {
        return ProgressMessage(bar, message, wParam, lParam);
    } catch (...) {
        TCalvaroApplication::ShowException(std::current_exception());
        return 0;
    }
}

LRESULT ProgressMessage(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        // Ended whatever happens, or the bar would be asked to paint again and again.
        struct TPaint {
            HWND bar;
            PAINTSTRUCT paint{};
            explicit TPaint(HWND window)
                : bar(window) {
                BeginPaint(bar, &paint);
            }
            ~TPaint() { EndPaint(bar, &paint); }
            TPaint(const TPaint&) = delete;
            TPaint& operator=(const TPaint&) = delete;
        } paint(bar);
        PaintProgress(bar, paint.paint.hdc);
        return 0;
    }
    case WM_PRINTCLIENT:
        PaintProgress(bar, reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_SETTEXT: {
        const LRESULT result = DefSubclassProc(bar, message, wParam, lParam);
        InvalidateRect(bar, nullptr, FALSE);
        return result;
    }
    case WM_NCDESTROY:
        RemoveWindowSubclass(bar, ProgressProc, 0);
        break;
    }
    return DefSubclassProc(bar, message, wParam, lParam);
}

} // namespace

void SubclassProgressBar(HWND bar) {
    SetWindowSubclass(bar, ProgressProc, 0, 0);
}

} // namespace calvaro::win32
