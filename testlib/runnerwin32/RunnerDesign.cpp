#include "testlib/runnerwin32/RunnerDesign.h"

#include "rtl/Utf.h"
#include "testlib/runnerwin32/RunnerNames.h"
#include "view/win32/WideText.h"

#include <algorithm>
#include <commctrl.h>
#include <iterator>
#include <stdexcept>

namespace calvaro::win32 {

namespace {

// The window's design, in pixels at 96 dpi: rows from top to bottom, each of a fixed height
// or a share of what the fixed ones leave; in a row the controls from left to right, each of
// a fixed width or the rest of the row.
constexpr int kMargin = 8;
constexpr int kGap = 6;
// Small enough for a 1280 x 800 screen at 192 dpi, frame and all.
constexpr SIZE kMinimumClient{560, 330};

struct RowDesign {
    int height; // 0: a share of the rest
    int share;
};

// clang-format off
constexpr RowDesign kRows[] = {
    {23, 0}, // the filter, the check buttons and the option
    {0,  4}, // the tree
    {25, 0}, // the run buttons
    {20, 0}, // the progress bar
    {15, 0}, // the counts and the time
    {0,  2}, // the failures and errors
    {0,  2}, // the selected one's message
    {23, 0}, // its place and Copy
    {15, 0}, // the status line
};
// clang-format on

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kLabel = kChild | SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS;
constexpr DWORD kReadOnly = kChild | WS_TABSTOP | ES_READONLY;

struct ControlDesign {
    TRunnerControls::ControlId id;
    const wchar_t* windowClass;
    DWORD style;
    DWORD exStyle;
    int row;
    int width; // 0: the rest of the row
    const wchar_t* text;
};

using C = TRunnerControls;

// clang-format off
// In the tab order, which is the order of creation. A list's or a tree's text is its name.
constexpr ControlDesign kControls[] = {
    {C::FilterEdit,        WC_EDITW,       kChild | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 0, 0, L""},
    {C::CheckAllButton,    WC_BUTTONW,     kButton,                              0, 0, 76,  L"Check A&ll"},
    {C::CheckNoneButton,   WC_BUTTONW,     kButton,                              0, 0, 76,  L"Check &None"},
    {C::CheckFailedButton, WC_BUTTONW,     kButton,                              0, 0, 84,  L"Check Faile&d"},
    {C::FailIfNoChecksBox, WC_BUTTONW,     kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 0, 262, L"&Fail tests in which no check was executed"},
    {C::TestTree,          WC_TREEVIEWW,   kChild | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                                                                                  WS_EX_CLIENTEDGE, 1, 0, L"Tests"},
    {C::RunAllButton,      WC_BUTTONW,     kButton,                              0, 2, 84,  L"Run &All"},
    {C::RunCheckedButton,  WC_BUTTONW,     kButton,                              0, 2, 84,  L"Run &Checked"},
    {C::RunSelectedButton, WC_BUTTONW,     kButton | WS_DISABLED,                0, 2, 84,  L"Run &Selected"},
    {C::StopButton,        WC_BUTTONW,     kButton | WS_DISABLED,                0, 2, 84,  L"S&top"},
    {C::ProgressBar,       PROGRESS_CLASSW, kChild | PBS_SMOOTH,                 0, 3, 0,   L"Progress"},
    {C::RunLabel,          WC_STATICW,     kLabel,                               0, 4, 110, L"Tests run: 0"},
    {C::FailuresLabel,     WC_STATICW,     kLabel,                               0, 4, 110, L"Failures: 0"},
    {C::ErrorsLabel,       WC_STATICW,     kLabel,                               0, 4, 110, L"Errors: 0"},
    {C::TimeLabel,         WC_STATICW,     kLabel,                               0, 4, 0,   L"Time: 0.000 s"},
    {C::ProblemList,       WC_LISTVIEWW,   kChild | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                                                                                  WS_EX_CLIENTEDGE, 5, 0, L"Failures and errors"},
    {C::MessageView,       WC_EDITW,       kReadOnly | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL,
                                                                                  WS_EX_CLIENTEDGE, 6, 0, L""},
    {C::PlaceView,         WC_EDITW,       kReadOnly | ES_AUTOHSCROLL,           0, 7, 0,   L""},
    {C::CopyButton,        WC_BUTTONW,     kButton | WS_DISABLED,                0, 7, 84,  L"C&opy"},
    {C::StatusLabel,       WC_STATICW,     kLabel,                               0, 8, 0,   L""},
};

struct ColumnDesign {
    const wchar_t* title;
    int width; // 0: the rest of the list
};
constexpr ColumnDesign kProblemColumns[] = {{L"Test", 260}, {L"Kind", 60}, {L"Message", 0}};
// clang-format on

} // namespace

void CreateRunnerControls(HWND window) {
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
    for (const ControlDesign& c : kControls) {
        const HWND control =
            CreateWindowExW(c.exStyle, c.windowClass, c.text, c.style, 0, 0, 0, 0, window,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), instance, nullptr);
        if (control == nullptr)
            throw std::runtime_error("cannot create the runner's controls");
    }
    SetAccessibleNames(window, kRunnerNames);
    SendMessageW(GetDlgItem(window, C::FilterEdit), EM_SETCUEBANNER, TRUE,
                 reinterpret_cast<LPARAM>(L"Filter tests by name"));
    // The check boxes' pictures are made as the style is set, before the first item.
    const HWND tree = GetDlgItem(window, C::TestTree);
    SetWindowLongPtrW(tree, GWL_STYLE, GetWindowLongPtrW(tree, GWL_STYLE) | TVS_CHECKBOXES);
    SubclassProgressBar(GetDlgItem(window, C::ProgressBar));
    const HWND list = GetDlgItem(window, C::ProblemList);
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
    for (int i = 0; i < static_cast<int>(std::size(kProblemColumns)); ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_SUBITEM;
        column.pszText = const_cast<wchar_t*>(kProblemColumns[i].title);
        column.iSubItem = i;
        ListView_InsertColumn(list, i, &column);
    }
}

UniqueFont RunnerFont(UINT dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi)) {
        metrics.lfMessageFont = LOGFONTW{};
        metrics.lfMessageFont.lfHeight = -MulDiv(8, static_cast<int>(dpi), 72);
        wcscpy_s(metrics.lfMessageFont.lfFaceName, L"Tahoma");
    }
    return UniqueFont(CreateFontIndirectW(&metrics.lfMessageFont));
}

void SetRunnerFont(HWND window, HFONT font) {
    for (const ControlDesign& c : kControls)
        SendMessageW(GetDlgItem(window, c.id), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

void LayoutRunnerControls(HWND window, UINT dpi) {
    const auto scale = [dpi](int pixels) { return Scale(pixels, dpi); };
    RECT clientRect{};
    GetClientRect(window, &clientRect);
    const SIZE client{clientRect.right, clientRect.bottom};
    int fixed = 0;
    int shares = 0;
    for (const RowDesign& row : kRows) {
        fixed += scale(row.height);
        shares += row.share;
    }
    const int rows = static_cast<int>(std::size(kRows));
    const int rest = std::max(0, static_cast<int>(client.cy) - 2 * scale(kMargin) -
                                     (rows - 1) * scale(kGap) - fixed);
    int top = scale(kMargin);
    for (int r = 0; r < rows; ++r) {
        const int height = kRows[r].share ? rest * kRows[r].share / shares : scale(kRows[r].height);
        int used = 0;
        int count = 0;
        for (const ControlDesign& c : kControls) {
            if (c.row == r) {
                used += scale(c.width);
                ++count;
            }
        }
        const int stretch = std::max(0, static_cast<int>(client.cx) - 2 * scale(kMargin) -
                                            (count - 1) * scale(kGap) - used);
        int left = scale(kMargin);
        for (const ControlDesign& c : kControls) {
            if (c.row != r)
                continue;
            const int width = c.width ? scale(c.width) : stretch;
            SetWindowPos(GetDlgItem(window, c.id), nullptr, left, top, width, height,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            left += width + scale(kGap);
        }
        top += height + scale(kGap);
    }
    // The message column takes what the others leave.
    const HWND list = GetDlgItem(window, C::ProblemList);
    RECT listClient{};
    GetClientRect(list, &listClient);
    int left = listClient.right;
    for (const ColumnDesign& column : kProblemColumns)
        left -= scale(column.width);
    for (int i = 0; i < static_cast<int>(std::size(kProblemColumns)); ++i)
        ListView_SetColumnWidth(list, i,
                                kProblemColumns[i].width ? scale(kProblemColumns[i].width)
                                                         : std::max(left, scale(kGap * 10)));
}

SIZE MinimumRunnerSize(HWND window, UINT dpi) {
    // The designed smallest size, but never more than the screen's free area: at a high dpi
    // on a small screen the design does not fit, and the window must.
    const RECT frame = RunnerFrame(dpi);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    return {
        std::min(Scale(kMinimumClient.cx, dpi) + frame.right - frame.left, work.right - work.left),
        std::min(Scale(kMinimumClient.cy, dpi) + frame.bottom - frame.top, work.bottom - work.top)};
}

RECT RunnerFrame(UINT dpi) {
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectExForDpi(&frame, kRunnerWindowStyle, FALSE, kRunnerWindowExStyle, dpi);
    return frame;
}

int Scale(int pixels, UINT dpi) {
    return MulDiv(pixels, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
}

int Unscale(int pixels, UINT dpi) {
    return MulDiv(pixels, USER_DEFAULT_SCREEN_DPI, static_cast<int>(dpi));
}

std::wstring Wide(std::string_view utf8) {
    return ToWide(rtl::Utf8ToUtf16(utf8));
}

std::wstring WideLines(std::string_view utf8) {
    std::wstring lines;
    for (const wchar_t c : Wide(utf8)) {
        if (c == L'\n')
            lines += L'\r';
        lines += c;
    }
    return lines;
}

std::string Utf8(HWND window) {
    return rtl::Utf16ToUtf8(WindowText(window));
}

COLORREF ColourRef(runner::TColour colour) {
    return RGB(colour.red, colour.green, colour.blue);
}

} // namespace calvaro::win32
