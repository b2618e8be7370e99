/*
 * Shows a test runner's model in a Win32 window and turns the user's input into calls on that
 * model. Tables describe the rows and controls; CreateControls makes them and Layout places them
 * at the current dpi. A run is started by Run, driven by timer ticks through Advance and ended by
 * Finish, while the model's callbacks fill results_, problems_ and the controls. The tree is
 * rebuilt whenever the filter changes, so items_ maps names to the items of the moment and
 * results_ outlives them. Settings are loaded while the window is created and saved before it is
 * destroyed.
 */
#include "testlib/runnerwin32/GUITestRunner.h"

#include "rtl/Utf.h"
#include "testlib/runner/RunnerColours.h"
#include "testlib/runner/RunnerModel.h"
#include "testlib/runner/SettingsFile.h"
#include "testlib/runnerwin32/RunnerNames.h"
#include "view/win32/FormWindow.h"
#include "view/win32/WideText.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <windowsx.h>

namespace calvaro::win32 {

namespace {

using runner::TRunnerModel;
using testkit::TRegisteredSuite;
using testkit::TTestOutcome;

constexpr wchar_t kClassName[] = L"CalvaroTestRunner";
constexpr wchar_t kCaption[] = L"CalvaroTests";
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW;
// Tab and the mnemonics reach into the controls, as in a dialog.
constexpr DWORD kWindowExStyle = WS_EX_CONTROLPARENT;

// A run goes on between the window's events, a bounded step at each tick; the timer's
// messages come after input and painting, so the window answers while it runs.
constexpr UINT_PTR kRunTimer = 1;
// Refreshes the time between outcomes. It is apart from the run timer so that the label is not
// rewritten at each step.
constexpr UINT_PTR kClockTimer = 2;
// Posted by the tree's click or key on a check box, read once the tree has changed it.
constexpr UINT kTakeChecksMessage = WM_APP + 1;

// The window's design, in pixels at 96 dpi: rows from top to bottom, each of a fixed height
// or a share of what the fixed ones leave; in a row the controls from left to right, each of
// a fixed width or the rest of the row.
constexpr int kMargin = 8;
constexpr int kGap = 6;
// Small enough for a 1280 x 800 screen at 192 dpi, frame and all.
constexpr SIZE kMinimumClient{560, 330};

// A row sets one of the two numbers. Layout subtracts every row's height before sharing out the
// rest, so a row with both would take its height from the others and still be sized by its share
// alone.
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
// SS_NOPREFIX shows an ampersand in a text, such as one in a settings path, as it is instead of
// underlining the next letter; SS_ENDELLIPSIS marks a text cut off at the right.
constexpr DWORD kLabel = kChild | SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS;
// Read-only edits rather than labels, so that the user can reach the text with Tab, select part of
// it and scroll it.
constexpr DWORD kReadOnly = kChild | WS_TABSTOP | ES_READONLY;

// One control of the window. At most one control in a row may have width 0: Layout gives each such
// control the whole leftover width, so two would run past the right edge.
struct ControlDesign {
    TGUITestRunner::ControlId id;
    const wchar_t* windowClass;
    DWORD style;
    DWORD exStyle;
    int row;
    int width; // 0: the rest of the row
    const wchar_t* text;
};

using C = TGUITestRunner;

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
// The order here is the subitem number that ShowOutcome writes to: 0 the test, 1 the kind, 2 the
// summary.
constexpr ColumnDesign kProblemColumns[] = {{L"Test", 260}, {L"Kind", 60}, {L"Message", 0}};
// clang-format on

constexpr TGUITestRunner::ControlId kRunButtons[] = {C::RunAllButton, C::RunCheckedButton,
                                                     C::RunSelectedButton};

std::wstring Wide(std::string_view utf8) {
    return ToWide(rtl::Utf8ToUtf16(utf8));
}

// Windows' controls and clipboard break lines with CR LF.
std::wstring WideLines(std::string_view utf8) {
    // Expects lines that end in LF alone: "a\nb" becomes "a\r\nb", while a CR LF in the input
    // would come out with two CRs.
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

// A tree item's parameter: a test's place in the runner's order, or minus one less its
// suite's place.
LPARAM TestParam(std::size_t index) {
    return static_cast<LPARAM>(index);
}
LPARAM SuiteParam(std::size_t index) {
    // The sign tells a suite from a test, and the extra one keeps suite 0 apart from test 0:
    // suites 0 and 2 become -1 and -3. RunSelected undoes it with -param - 1, and OnTreeCustomDraw
    // skips negative values.
    return -static_cast<LPARAM>(index) - 1;
}

// The item must be one of the tree's: when the call fails the parameter stays 0, which is also
// that of the first test.
LPARAM ItemParam(HWND tree, HTREEITEM item) {
    TVITEMW data{};
    data.mask = TVIF_PARAM | TVIF_HANDLE;
    data.hItem = item;
    TreeView_GetItem(tree, &data);
    return data.lParam;
}

bool IsItemChecked(HWND tree, HTREEITEM item) {
    // The macro gives 1 for a checked box, 0 for an empty one and -1 for an item without a box, so
    // a plain test for nonzero would take the last as checked.
    return TreeView_GetCheckState(tree, item) == 1;
}

void SetItemChecked(HWND tree, HTREEITEM item, bool checked) {
    // State image 1 is the empty box and 2 the checked one; 0 would show no box at all. The mask
    // limits the change to the image, leaving selection and expansion as they are.
    TreeView_SetItemState(tree, item, INDEXTOSTATEIMAGEMASK(checked ? 2 : 1), TVIS_STATEIMAGEMASK);
}

void SetItemText(HWND tree, HTREEITEM item, const std::wstring& text) {
    TVITEMW data{};
    data.mask = TVIF_TEXT | TVIF_HANDLE;
    data.hItem = item;
    // The structure serves reading as well as writing, hence the pointer to non-const; setting an
    // item only reads the text.
    data.pszText = const_cast<wchar_t*>(text.c_str());
    TreeView_SetItem(tree, &data);
}

HTREEITEM InsertItem(HWND tree, HTREEITEM parent, const std::wstring& text, LPARAM param) {
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    // Appending keeps the items in the order of the calls, which FillTree makes in the model's
    // order.
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    insert.item.pszText = const_cast<wchar_t*>(text.c_str());
    insert.item.lParam = param;
    return TreeView_InsertItem(tree, &insert);
}

// The item under the mouse when the message being handled was sent, and where on it.
HTREEITEM ItemAtMessage(HWND tree, UINT& where) {
    const DWORD at = GetMessagePos();
    TVHITTESTINFO hit{};
    // The position is in screen coordinates, which are negative on a monitor to the left of the
    // primary one. The macros keep the sign, where LOWORD would turn -100 into 65436.
    hit.pt = {GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    ScreenToClient(tree, &hit.pt);
    const HTREEITEM item = TreeView_HitTest(tree, &hit);
    where = hit.flags;
    return item;
}

// Puts a text on the clipboard, as the user would paste it.
void CopyToClipboard(HWND owner, const std::wstring& text) {
    if (!OpenClipboard(owner))
        return;
    EmptyClipboard();
    // CF_UNICODETEXT ends at a null character, so the size counts one more than the text.
    // SetClipboardData wants movable memory, which is why it is locked for the copy.
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        std::memcpy(GlobalLock(memory), text.c_str(), bytes);
        GlobalUnlock(memory);
        // The clipboard owns the memory once it took it.
        if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr)
            GlobalFree(memory);
    }
    CloseClipboard();
}

// The progress bar as the runner shows it on every system, styled or not: its fill in the
// colour it was given, and over it its text, "3 / 9", centred in black. The control keeps the
// range, the position, the colour and the text, which the system's accessibility reads.
void PaintProgress(HWND bar, HDC dc) {
    // Range, position, colour and text are asked of the control at each painting, so ShowProgress
    // and SetFailed need to tell nobody else of a change.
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
    // The fill grows inside the one-pixel border in proportion: 3 of 9 in an inner width of 200
    // gives 67 pixels. An empty range has nothing to divide by and leaves the fill at full width.
    if (range.iHigh > range.iLow)
        fill.right = fill.left + MulDiv(fill.right - fill.left, position - range.iLow,
                                        range.iHigh - range.iLow);
    const UniqueBrush brush(CreateSolidBrush(colour));
    FillRect(dc, &fill, brush.get());

    // The parent answers WM_GETFONT with font_, so the text follows the window's font when the dpi
    // changes.
    const auto font = reinterpret_cast<HFONT>(SendMessageW(GetParent(bar), WM_GETFONT, 0, 0));
    const SelectedObject selected(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    const std::wstring text = ToWide(WindowText(bar));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &client,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// Takes over the painting of the progress bar and leaves its other behaviour to the control. The
// same drawing serves WM_PAINT and WM_PRINTCLIENT, which brings a device context of its own and so
// needs no BeginPaint.
LRESULT CALLBACK ProgressProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/,
                              DWORD_PTR /*data*/) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(bar, &paint);
        PaintProgress(bar, dc);
        EndPaint(bar, &paint);
        return 0;
    }
    case WM_PRINTCLIENT:
        PaintProgress(bar, reinterpret_cast<HDC>(wParam));
        return 0;
    // The control stores the text first, and only then is the bar marked for painting, as
    // PaintProgress reads the text back. Nothing needs erasing, since the painting covers the
    // whole client area.
    case WM_SETTEXT: {
        const LRESULT result = DefSubclassProc(bar, message, wParam, lParam);
        InvalidateRect(bar, nullptr, FALSE);
        return result;
    }
    // The subclass must be removed before the window is gone; the message still goes on to the
    // control below, which cleans up after itself.
    case WM_NCDESTROY:
        RemoveWindowSubclass(bar, ProgressProc, 0);
        break;
    }
    return DefSubclassProc(bar, message, wParam, lParam);
}

UniqueFont MessageFont(UINT dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    // When the system's metrics cannot be had, the font is an 8 point Tahoma. A negative height
    // means the characters' own height: at 96 dpi 8 * 96 / 72 rounds to 11, so lfHeight is -11.
    if (!SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi)) {
        metrics.lfMessageFont = LOGFONTW{};
        metrics.lfMessageFont.lfHeight = -MulDiv(8, static_cast<int>(dpi), 72);
        wcscpy_s(metrics.lfMessageFont.lfFaceName, L"Tahoma");
    }
    return UniqueFont(CreateFontIndirectW(&metrics.lfMessageFont));
}

// The frame around a client area at the dpi: how far it reaches out on each side.
RECT FrameAt(UINT dpi) {
    // Starting from an empty client area, left and top come out negative and right and bottom
    // positive. The frame's whole width is therefore right - left, the form used wherever a client
    // size is turned into a window size or back.
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectExForDpi(&frame, kWindowStyle, FALSE, kWindowExStyle, dpi);
    return frame;
}

} // namespace

// The program's own runner takes the registered tests and the user's settings file; the other
// constructor lets the caller choose both.
TGUITestRunner::TGUITestRunner(HINSTANCE instance)
    : TGUITestRunner(instance, testkit::TRegisteredTests::List(), runner::SettingsPath()) {}

TGUITestRunner::TGUITestRunner(HINSTANCE instance, std::vector<TRegisteredSuite> suites,
                               std::string settingsPath)
    : model_(std::make_unique<TRunnerModel>(std::move(suites)))
    , settingsFile_(std::make_unique<runner::TSettingsFile>(std::move(settingsPath))) {
    RegisterFormClass(instance, kClassName, FormWindowProc<TGUITestRunner>);
    // WM_CREATE is handled inside this call, and OnCreate uses the model and the settings file, so
    // both must be made in the initialiser list before it.
    CreateWindowExW(kWindowExStyle, kClassName, kCaption, kWindowStyle, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, this);
    if (window_ == nullptr)
        throw std::runtime_error("cannot create the runner's window");
}

TGUITestRunner::~TGUITestRunner() {
    // The controls go with the window, before the runner that they show.
    if (window_ != nullptr)
        DestroyWindow(window_);
}

bool TGUITestRunner::IsRunning() const noexcept {
    return model_->IsRunning();
}

// Sends each message to its handler. A case that returns here keeps the message from
// DefWindowProcW, so a handler must do the whole work: OnClose destroys the window itself, and
// OnActivate sets the focus, which the default would give to the window instead of a control.
LRESULT TGUITestRunner::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        // -1 makes CreateWindowExW destroy the window and return null.
        return OnCreate() ? 0 : -1;
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_NOTIFY:
        return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_TIMER:
        OnTimer(wParam);
        return 0;
    case WM_ACTIVATE:
        OnActivate(LOWORD(wParam) != WA_INACTIVE);
        return 0;
    case WM_SIZE:
        OnSize(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_GETMINMAXINFO:
        OnGetMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lParam));
        return 0;
    case WM_DPICHANGED:
        OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(font_.get());
    case kTakeChecksMessage:
        TakeChecks();
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

// The order matters. The dpi comes first, since fonts and sizes are computed from it; the controls
// must exist before they get a font and a place; the settings go into the model before FillTree
// shows its checks; and the bar's colour is set last, for a run that has not failed.
bool TGUITestRunner::OnCreate() {
    dpi_ = GetDpiForWindow(window_);
    CreateControls();
    ApplyDpi();
    model_->SetOnTestStart([this](const std::string& name) { ShowStart(name); });
    model_->SetOnTestEnd([this](const TTestOutcome& outcome) { ShowOutcome(outcome); });
    LoadSettings();
    FillTree();
    ShowProgress();
    SetFailed(false);
    return true;
}

void TGUITestRunner::CreateControls() {
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window_, GWLP_HINSTANCE));
    // The controls are created without a size, as ApplyDpi places them right afterwards. For a
    // child window the menu argument is its id, which comes back in WM_COMMAND and in a notice's
    // idFrom.
    for (const ControlDesign& c : kControls) {
        const HWND control =
            CreateWindowExW(c.exStyle, c.windowClass, c.text, c.style, 0, 0, 0, 0, window_,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), instance, nullptr);
        if (control == nullptr)
            throw std::runtime_error("cannot create the runner's controls");
    }
    SetAccessibleNames(window_, kRunnerNames);
    SendMessageW(Control(FilterEdit), EM_SETCUEBANNER, TRUE,
                 reinterpret_cast<LPARAM>(L"Filter tests by name"));
    // The check boxes' pictures are made as the style is set, before the first item.
    const HWND tree = Control(TestTree);
    SetWindowLongPtrW(tree, GWL_STYLE, GetWindowLongPtrW(tree, GWL_STYLE) | TVS_CHECKBOXES);
    SetWindowSubclass(Control(ProgressBar), ProgressProc, 0, 0);
    const HWND list = Control(ProblemList);
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
    for (int i = 0; i < static_cast<int>(std::size(kProblemColumns)); ++i) {
        LVCOLUMNW column{};
        // No width is given here: Layout sets the columns' widths, as they depend on the dpi and
        // on the list's own width.
        column.mask = LVCF_TEXT | LVCF_SUBITEM;
        column.pszText = const_cast<wchar_t*>(kProblemColumns[i].title);
        column.iSubItem = i;
        ListView_InsertColumn(list, i, &column);
    }
}

int TGUITestRunner::Scale(int pixels) const {
    // Turns a design size into the window's pixels, rounded to the nearest: 560 at 144 dpi gives
    // 840.
    return MulDiv(pixels, static_cast<int>(dpi_), USER_DEFAULT_SCREEN_DPI);
}

int TGUITestRunner::Unscale(int pixels) const {
    // The inverse of Scale, up to rounding. At 144 dpi, 100 pixels become 67 and scale back to
    // 101, so a saved place or size may return a pixel off.
    return MulDiv(pixels, USER_DEFAULT_SCREEN_DPI, static_cast<int>(dpi_));
}

void TGUITestRunner::ApplyDpi() {
    // The old font goes once no control uses it any more.
    UniqueFont font = MessageFont(dpi_);
    // The controls are not redrawn one by one for the new font; the whole window is invalidated
    // once they have their new places.
    for (const ControlDesign& c : kControls)
        SendMessageW(Control(c.id), WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    font_ = std::move(font);
    Layout();
    InvalidateRect(window_, nullptr, TRUE);
}

// Places the controls from the two tables and the present client area, so it can be called after
// any change of size or dpi. It first adds up what is fixed, then gives out the rest, for the rows
// as for the controls within each row.
void TGUITestRunner::Layout() {
    RECT clientRect{};
    GetClientRect(window_, &clientRect);
    const SIZE client{clientRect.right, clientRect.bottom};
    int fixed = 0;
    int shares = 0;
    for (const RowDesign& row : kRows) {
        fixed += Scale(row.height);
        shares += row.share;
    }
    const int rows = static_cast<int>(std::size(kRows));
    // Example at 96 dpi with the smallest client height, 330: the fixed rows take 121, the margins
    // 16 and the eight gaps 48, which leaves 145. Of the eight shares the tree has four, 72
    // pixels, and the list and the message two each, 36. A window too low for the fixed rows gives
    // 0, never a negative height.
    const int rest = std::max(0, static_cast<int>(client.cy) - 2 * Scale(kMargin) -
                                     (rows - 1) * Scale(kGap) - fixed);
    int top = Scale(kMargin);
    for (int r = 0; r < rows; ++r) {
        const int height = kRows[r].share ? rest * kRows[r].share / shares : Scale(kRows[r].height);
        int used = 0;
        int count = 0;
        for (const ControlDesign& c : kControls) {
            if (c.row == r) {
                used += Scale(c.width);
                ++count;
            }
        }
        // What the fixed widths leave goes to the control of width 0, if the row has one. In the
        // top row at the smallest width, 560, the margins take 16, the gaps 24 and the fixed
        // controls 498, so the filter keeps 22 pixels.
        const int stretch = std::max(0, static_cast<int>(client.cx) - 2 * Scale(kMargin) -
                                            (count - 1) * Scale(kGap) - used);
        int left = Scale(kMargin);
        for (const ControlDesign& c : kControls) {
            if (c.row != r)
                continue;
            const int width = c.width ? Scale(c.width) : stretch;
            SetWindowPos(Control(c.id), nullptr, left, top, width, height,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            left += width + Scale(kGap);
        }
        top += height + Scale(kGap);
    }
    // The message column takes what the others leave.
    const HWND list = Control(ProblemList);
    // The list has its new size by now, and its client area is measured without border and scroll
    // bar. With 540 pixels at 96 dpi the message column gets 540 - 260 - 60 = 220.
    RECT listClient{};
    GetClientRect(list, &listClient);
    int left = listClient.right;
    for (int i = 0; i < static_cast<int>(std::size(kProblemColumns)); ++i)
        if (kProblemColumns[i].width)
            left -= Scale(kProblemColumns[i].width);
    // The message column never gets narrower than 60 pixels at 96 dpi; in a list too narrow for
    // that the columns together are wider than the list, which then scrolls sideways.
    for (int i = 0; i < static_cast<int>(std::size(kProblemColumns)); ++i)
        ListView_SetColumnWidth(list, i,
                                kProblemColumns[i].width ? Scale(kProblemColumns[i].width)
                                                         : std::max(left, Scale(kGap * 10)));
}

void TGUITestRunner::OnActivate(bool active) {
    // The control that had the focus when the window was left has it again on return; the
    // tree has it first.
    const HWND focus = GetFocus();
    // Only a focus inside this window is remembered. When the focus is elsewhere or nowhere, the
    // last one remembered stays.
    if (!active) {
        if (focus != nullptr && IsChild(window_, focus))
            focusToRestore_ = focus;
        return;
    }
    // A control that was disabled while the window was inactive, such as Stop after a run's end,
    // cannot take the focus, and the tree gets it instead.
    SetFocus(focusToRestore_ != nullptr && IsWindowEnabled(focusToRestore_) ? focusToRestore_
                                                                            : Control(TestTree));
}

// The new size is not needed, as Layout asks for the client area itself; ApplyDpi calls it with no
// size at hand.
void TGUITestRunner::OnSize(int /*width*/, int /*height*/) {
    Layout();
}

void TGUITestRunner::OnGetMinMaxInfo(MINMAXINFO& info) const {
    // The designed smallest size, but never more than the screen's free area: at a high dpi
    // on a small screen the design does not fit, and the window must.
    const RECT frame = FrameAt(dpi_);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    // At 192 dpi the designed client area is 1120 by 660 pixels. The frame is added, since the
    // tracked size is the whole window's, and the result is cut to the monitor's work area.
    info.ptMinTrackSize.x =
        std::min(static_cast<LONG>(Scale(kMinimumClient.cx)) + frame.right - frame.left,
                 work.right - work.left);
    info.ptMinTrackSize.y =
        std::min(static_cast<LONG>(Scale(kMinimumClient.cy)) + frame.bottom - frame.top,
                 work.bottom - work.top);
}

void TGUITestRunner::OnDpiChanged(UINT dpi, const RECT& suggested) {
    // The dpi must be stored before ApplyDpi, which sizes the font and the layout by it. The
    // window then takes the rectangle the system proposes, and the resulting WM_SIZE lays the
    // controls out again.
    dpi_ = dpi;
    ApplyDpi();
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TGUITestRunner::OnCommand(int id, int code) {
    if (code == BN_CLICKED) {
        switch (id) {
        case RunAllButton:
            return RunAll();
        case RunCheckedButton:
            return RunChecked();
        case RunSelectedButton:
            return RunSelected();
        case StopButton:
            return Stop();
        case CheckAllButton:
            return CheckAll();
        case CheckNoneButton:
            return CheckNone();
        case CheckFailedButton:
            return CheckFailed();
        case CopyButton:
            return CopyProblem();
        case FailIfNoChecksBox:
            // The box toggles itself before it reports the click, so the state read here is
            // already the new one.
            model_->SetFailsOnNoChecks(Button_GetCheck(Control(FailIfNoChecksBox)) == BST_CHECKED);
            return;
        }
    }
    if (id == FilterEdit && code == EN_CHANGE)
        ApplyFilter();
    // Enter and Escape (IDOK, IDCANCEL) press nothing: the window is not a dialog to end.
}

// Handles what the tree and the list report; the value returned is the answer to the control, and
// 0 leaves its own behaviour in place. The codes are looked at per control, as both send some of
// the same ones.
LRESULT TGUITestRunner::OnNotify(const NMHDR& header) {
    if (header.idFrom == TestTree) {
        switch (header.code) {
        case NM_CLICK:
            // The box may change after the click's notice: the boxes are read afterwards.
            PostMessageW(window_, kTakeChecksMessage, 0, 0);
            return 0;
        case TVN_KEYDOWN:
            // The key's notice comes before the box changes, so the boxes are read through a
            // posted message, as after a click.
            if (reinterpret_cast<const NMTVKEYDOWN&>(header).wVKey == VK_SPACE)
                PostMessageW(window_, kTakeChecksMessage, 0, 0);
            return 0;
        case NM_DBLCLK:
            OnTreeDoubleClick();
            return TRUE; // the suite stays open: no toggle of its own
        case TVN_SELCHANGEDW:
            EnableRunButtons();
            return 0;
        case NM_CUSTOMDRAW:
            // The cast takes away const because the answer goes back in the sender's own
            // structure: the handler sets the text colour there.
            return OnTreeCustomDraw(reinterpret_cast<NMTVCUSTOMDRAW&>(const_cast<NMHDR&>(header)));
        }
    } else if (header.idFrom == ProblemList) {
        switch (header.code) {
        case LVN_ITEMCHANGED: {
            const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
            // The notice comes for other state changes too, such as the focus, and for a row that
            // loses the selection as well as for one that gains it. So the present selection is
            // asked for: -1 while none is selected clears the message, and the next notice fills
            // it again.
            if ((change.uChanged & LVIF_STATE) &&
                ((change.uNewState ^ change.uOldState) & LVIS_SELECTED))
                ShowProblem(ListView_GetNextItem(Control(ProblemList), -1, LVNI_SELECTED));
            return 0;
        }
        case LVN_KEYDOWN:
            // A negative GetKeyState means the key was down when this message was sent. The list
            // has no copying of its own, so Ctrl+C does what the Copy button does.
            if (reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey == 'C' &&
                GetKeyState(VK_CONTROL) < 0)
                CopyProblem();
            return 0;
        }
    }
    return 0;
}

void TGUITestRunner::OnTimer(UINT_PTR timer) {
    if (timer == kRunTimer)
        Advance();
    else if (timer == kClockTimer)
        ShowTime();
}

// A run is ended first, so that nothing advances any more, and the settings are saved while the
// window still exists, as its place and size are read from it.
void TGUITestRunner::OnClose() {
    Stop();
    SaveSettings();
    DestroyWindow(window_);
}

void TGUITestRunner::OnDestroy() {
    KillTimer(window_, kRunTimer);
    KillTimer(window_, kClockTimer);
    // The program's only window: closing it ends the message loop.
    PostQuitMessage(0);
}

// Rebuilds the whole tree from the model, showing the suites and tests that pass the filter. The
// old item handles end with TreeView_DeleteAllItems, so items_ is cleared with them and filled
// anew. Redrawing is off meanwhile and must be switched on again at the end.
void TGUITestRunner::FillTree() {
    const HWND tree = Control(TestTree);
    SendMessageW(tree, WM_SETREDRAW, FALSE, 0);
    TreeView_DeleteAllItems(tree);
    items_.clear();
    std::size_t index = 0;
    for (std::size_t s = 0; s < model_->Suites().size(); ++s) {
        const TRegisteredSuite& suite = model_->Suites()[s];
        HTREEITEM suiteItem = nullptr;
        if (model_->IsSuiteShown(suite)) {
            suiteItem = InsertItem(tree, TVI_ROOT, Wide(suite.name), SuiteParam(s));
            // Suites and tests share the map: a suite is found by its name, a test by its full
            // name. A name without an entry is not shown at the moment.
            items_[suite.name] = suiteItem;
        }
        for (const std::string& test : suite.tests) {
            const std::string fullName = TRunnerModel::FullName(suite, test);
            if (suiteItem != nullptr && model_->IsShown(fullName)) {
                items_[fullName] = InsertItem(tree, suiteItem, Wide(test), TestParam(index));
                ShowTestItem(fullName);
            }
            // Hidden tests are counted too, because the parameter is an index into the model's
            // whole list of tests. If a first suite of three tests is hidden, the next suite's
            // first test still gets 3.
            ++index;
        }
        if (suiteItem != nullptr)
            TreeView_Expand(tree, suiteItem, TVE_EXPAND);
    }
    // New items start with empty boxes, so the model's checks are put into them once the tree is
    // complete.
    ShowChecks();
    SendMessageW(tree, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(tree, nullptr, TRUE);
    // Emptying the tree dropped the selection, on which Run Selected depends.
    EnableRunButtons();
}

// Writes a test's label anew from its name and its result, if it has one. For a test the filter
// hides it does nothing; results_ still holds the result, and FillTree comes through here when the
// test is shown again.
void TGUITestRunner::ShowTestItem(const std::string& fullName) {
    const auto item = items_.find(fullName);
    if (item == items_.end())
        return;
    // Drops the suite and the first dot: "Suite.Test" is shown as "Test" below its suite. A name
    // without a dot stays whole, as npos + 1 is 0.
    std::wstring text = Wide(fullName.substr(fullName.find('.') + 1));
    if (const auto result = results_.find(fullName); result != results_.end())
        text += L" (" + Wide(result->second.text) + L")";
    SetItemText(Control(TestTree), item->second, text);
}

// Copies the checks from the model to the boxes, the opposite way to TakeChecks. A shown suite
// with no shown test gets a checked box.
void TGUITestRunner::ShowChecks() {
    const HWND tree = Control(TestTree);
    for (const TRegisteredSuite& suite : model_->Suites()) {
        const auto suiteItem = items_.find(suite.name);
        if (suiteItem == items_.end())
            continue;
        // A suite is checked while all its shown tests are.
        bool all = true;
        for (const std::string& test : suite.tests) {
            const std::string fullName = TRunnerModel::FullName(suite, test);
            if (const auto item = items_.find(fullName); item != items_.end()) {
                SetItemChecked(tree, item->second, model_->IsChecked(fullName));
                all = all && model_->IsChecked(fullName);
            }
        }
        SetItemChecked(tree, suiteItem->second, all);
    }
}

// Copies the boxes to the model after the user changed one. The tree does not say which box it
// was; that follows from comparing each suite's box with the model, which still holds the state
// before the change. Hidden tests keep their checks.
void TGUITestRunner::TakeChecks() {
    const HWND tree = Control(TestTree);
    for (const TRegisteredSuite& suite : model_->Suites()) {
        const auto suiteItem = items_.find(suite.name);
        if (suiteItem == items_.end())
            continue;
        // A suite's box that no longer says what its tests are was the one changed: its
        // shown tests follow it.
        bool all = true;
        // This loop has to end before SetChecked is called for the suite, or the old state would
        // be mixed with the new.
        for (const std::string& test : suite.tests)
            if (const std::string name = TRunnerModel::FullName(suite, test); items_.count(name))
                all = all && model_->IsChecked(name);
        // Example: with A checked and B not, all is false. Checking the suite's box makes the two
        // differ, and both tests become checked. Checking B leaves the suite's box empty, equal to
        // all, so each test's own box is read.
        const bool suiteChecked = IsItemChecked(tree, suiteItem->second);
        for (const std::string& test : suite.tests) {
            const std::string name = TRunnerModel::FullName(suite, test);
            if (const auto item = items_.find(name); item != items_.end())
                model_->SetChecked(name, suiteChecked != all ? suiteChecked
                                                             : IsItemChecked(tree, item->second));
        }
    }
    // Brings the suites' boxes in line with their tests: in the example, checking B now checks the
    // suite as well.
    ShowChecks();
}

// Colours the tests by their results. The first stage only asks for a notice for each item; at an
// item the colour is set and the control goes on drawing by itself. Suites are left as they are,
// and so is a selected item, whose highlight has its own text colour.
LRESULT TGUITestRunner::OnTreeCustomDraw(NMTVCUSTOMDRAW& draw) const {
    if (draw.nmcd.dwDrawStage == CDDS_PREPAINT)
        return CDRF_NOTIFYITEMDRAW;
    if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT || draw.nmcd.lItemlParam < 0 ||
        (draw.nmcd.uItemState & CDIS_SELECTED))
        return CDRF_DODEFAULT;
    const auto index = static_cast<std::size_t>(draw.nmcd.lItemlParam);
    if (index < model_->Tests().size())
        if (const auto result = results_.find(model_->Tests()[index]); result != results_.end())
            draw.clrText = result->second.colour;
    return CDRF_DODEFAULT;
}

void TGUITestRunner::OnTreeDoubleClick() {
    // A double-click runs a suite and leaves it open on its results.
    const HWND tree = Control(TestTree);
    UINT where = 0;
    const HTREEITEM item = ItemAtMessage(tree, where);
    // Only the label or the icon counts: a double-click on the check box, the expand button or the
    // empty space beside an item does not start a run.
    if (item == nullptr || !(where & (TVHT_ONITEMLABEL | TVHT_ONITEMICON)))
        return;
    // RunSelected works on the tree's selection, so the item is selected first.
    TreeView_SelectItem(tree, item);
    TreeView_Expand(tree, item, TVE_EXPAND);
    RunSelected();
}

// The filter may change during a run as well; the refilled tree shows the results so far, because
// they are kept by name and not in the items.
void TGUITestRunner::ApplyFilter() {
    model_->SetFilter(Utf8(Control(FilterEdit)));
    FillTree();
    ShowProgress();
}

void TGUITestRunner::ShowProgress() {
    const runner::TProgress progress = model_->Progress();
    const HWND bar = Control(ProgressBar);
    // The range goes before the position, as the control limits a position to the range it has.
    SendMessageW(bar, PBM_SETRANGE32, 0, progress.Maximum());
    SendMessageW(bar, PBM_SETPOS, progress.done, 0);
    // Setting the text also has the bar painted again, through WM_SETTEXT in ProgressProc.
    SetWindowTextW(bar, Wide(runner::ProgressText(progress.done, progress.total)).c_str());
}

void TGUITestRunner::RunAll() {
    Run(model_->AllToRun());
}

void TGUITestRunner::RunChecked() {
    Run(model_->CheckedToRun());
}

// Turns the selected item back into a name for the model: the parameter -3 is suite 2, the
// parameter 3 is test 3.
void TGUITestRunner::RunSelected() {
    const HWND tree = Control(TestTree);
    const HTREEITEM item = TreeView_GetSelection(tree);
    if (item == nullptr)
        return;
    const LPARAM param = ItemParam(tree, item);
    Run(model_->SelectedToRun(param < 0
                                  ? model_->Suites()[static_cast<std::size_t>(-param - 1)].name
                                  : model_->Tests()[static_cast<std::size_t>(param)]));
}

// Clears what the last run left and starts the model on the names given. No test runs in here; the
// first step comes with the run timer's first tick, when the window is back in its message loop.
void TGUITestRunner::Run(std::vector<std::string> fullNames) {
    // The buttons are disabled during a run, but a double-click in the tree still arrives here.
    if (IsRunning())
        return;
    // With the results gone, ShowTestItem writes the bare names again. The colours come from
    // results_ at drawing time, so the tree is repainted as well.
    results_.clear();
    for (const std::string& name : model_->Tests())
        ShowTestItem(name);
    InvalidateRect(Control(TestTree), nullptr, TRUE);
    ListView_DeleteAllItems(Control(ProblemList));
    // The list's rows and problems_ are emptied together, since a row's number is its index in the
    // vector; ShowProblem(-1) then clears the message and the place and disables Copy.
    problems_.clear();
    ShowProblem(-1);
    SetFailed(false);
    model_->Start(std::move(fullNames));
    ShowProgress();
    ShowCounts();
    // The model counts as running from Start on, so the buttons are switched only after it.
    EnableRunButtons();
    SetTimer(window_, kRunTimer, USER_TIMER_MINIMUM, nullptr);
    SetTimer(window_, kClockTimer, static_cast<UINT>(runner::kClockInterval.count()), nullptr);
}

// One step of the run at each tick. When the model says there is nothing more to do, the timers
// are stopped.
void TGUITestRunner::Advance() {
    if (!model_->Advance())
        Finish();
}

// Ends a run early and marks the tests that it did not get to. Without a run it does nothing, so
// OnClose can call it at any time.
void TGUITestRunner::Stop() {
    if (!IsRunning())
        return;
    for (const std::string& name : model_->Stop()) {
        results_[name] = {std::string(runner::kNotRunText), ColourRef(runner::kPendingColour)};
        ShowTestItem(name);
    }
    Finish();
}

// The common end of a run, whether it went through or was stopped. The model must no longer be
// running, as EnableRunButtons asks it.
void TGUITestRunner::Finish() {
    KillTimer(window_, kRunTimer);
    KillTimer(window_, kClockTimer);
    ShowCounts();
    EnableRunButtons();
    // Selecting the first row sends LVN_ITEMCHANGED, and through it ShowProblem fills in the
    // message and the place.
    if (!problems_.empty())
        ListView_SetItemState(Control(ProblemList), 0, LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
}

// Sets the buttons from the model's state and the tree's selection, so it is to be called after
// either of them changed.
void TGUITestRunner::EnableRunButtons() {
    const bool running = IsRunning();
    // A button that is switched off with the focus on it hands the focus on, so that the
    // keyboard still reaches the window.
    const HWND focus = GetFocus();
    const HWND stop = Control(StopButton);
    for (const ControlId id : kRunButtons) {
        const bool enabled =
            !running && (id != RunSelectedButton || TreeView_GetSelection(Control(TestTree)));
        EnableWindow(Control(id), enabled);
    }
    EnableWindow(stop, running);
    // This comes after all the buttons are set: the one that takes the focus, Stop during a run
    // and Run All otherwise, is enabled by then.
    if (focus != nullptr && !IsWindowEnabled(focus))
        SetFocus(running ? stop : Control(RunAllButton));
}

void TGUITestRunner::ShowCounts() {
    SetWindowTextW(Control(RunLabel), Wide(runner::RunCountText(model_->RunCount())).c_str());
    SetWindowTextW(Control(FailuresLabel),
                   Wide(runner::FailureCountText(model_->FailureCount())).c_str());
    SetWindowTextW(Control(ErrorsLabel),
                   Wide(runner::ErrorCountText(model_->ErrorCount())).c_str());
    ShowTime();
}

void TGUITestRunner::ShowTime() {
    SetWindowTextW(Control(TimeLabel), Wide(runner::TimeText(model_->Seconds())).c_str());
}

void TGUITestRunner::ShowStart(const std::string& fullName) {
    // The entry stands until ShowOutcome replaces it under the same name.
    results_[fullName] = {std::string(runner::kRunningText), ColourRef(runner::kPendingColour)};
    ShowTestItem(fullName);
}

// Takes in the outcome of one test: its label and colour in the tree, a row for each of its
// problems, if it has some, then the progress and the counts.
void TGUITestRunner::ShowOutcome(const TTestOutcome& outcome) {
    results_[outcome.FullName()] = {runner::StatusText(outcome.status) + ", " +
                                        runner::SecondsText(outcome.seconds),
                                    ColourRef(runner::StatusColour(outcome.status))};
    ShowTestItem(outcome.FullName());
    const HWND list = Control(ProblemList);
    for (runner::TProblemRow& row : runner::ProblemRows(outcome)) {
        // The new row's number in the list equals its index in problems_, and ShowProblem and
        // CopyProblem rely on it. So rows are only added at the end, and the list must not be
        // sorted.
        const int at = static_cast<int>(problems_.size());
        // The item holds a pointer to the text, so the converted string needs a variable that
        // lives until the row is inserted; the same goes for kind and summary.
        const std::wstring test = Wide(row.test);
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = at;
        item.pszText = const_cast<wchar_t*>(test.c_str());
        item.lParam = at;
        ListView_InsertItem(list, &item);
        const std::wstring kind = Wide(row.kind);
        const std::wstring summary = Wide(row.summary);
        ListView_SetItemText(list, at, 1, const_cast<wchar_t*>(kind.c_str()));
        ListView_SetItemText(list, at, 2, const_cast<wchar_t*>(summary.c_str()));
        // The row is moved from last, after its texts have been converted.
        problems_.push_back(std::move(row));
    }
    ShowProgress();
    // The colour for failure stays for the rest of the run; the next Run sets it back.
    if (model_->FailureCount() + model_->ErrorCount() > 0)
        SetFailed(true);
    ShowCounts();
}

// Shows a row's message and place; -1 or a row out of range empties both and disables Copy.
void TGUITestRunner::ShowProblem(int row) {
    const bool shown = row >= 0 && row < static_cast<int>(problems_.size());
    const runner::TProblemRow* problem =
        shown ? &problems_[static_cast<std::size_t>(row)] : nullptr;
    EnableWindow(Control(CopyButton), shown);
    SetWindowTextW(Control(MessageView), problem ? WideLines(problem->message).c_str() : L"");
    SetWindowTextW(Control(PlaceView), problem ? Wide(problem->place).c_str() : L"");
}

void TGUITestRunner::CopyProblem() {
    const int row = ListView_GetNextItem(Control(ProblemList), -1, LVNI_SELECTED);
    // The row is checked here again, because Ctrl+C in the list comes here whether or not the Copy
    // button is enabled.
    if (row >= 0 && row < static_cast<int>(problems_.size()))
        CopyToClipboard(window_, WideLines(problems_[static_cast<std::size_t>(row)].copy));
}

void TGUITestRunner::CheckAll() {
    model_->CheckAll();
    ShowChecks();
}

void TGUITestRunner::CheckNone() {
    model_->CheckNone();
    ShowChecks();
}

// The model decides which tests are checked and the boxes follow it, as with the other two check
// buttons.
void TGUITestRunner::CheckFailed() {
    model_->CheckFailed();
    ShowChecks();
}

void TGUITestRunner::SetFailed(bool failed) {
    // The control keeps the colour, and PaintProgress reads it back with PBM_GETBARCOLOR.
    SendMessageW(
        Control(ProgressBar), PBM_SETBARCOLOR, 0,
        static_cast<LPARAM>(ColourRef(failed ? runner::kFailedColour : runner::kPassedColour)));
}

// Puts the saved settings into the model and the window, and sizes the window. Load gives defaults
// when the file cannot be kept, so the rest runs the same either way.
void TGUITestRunner::LoadSettings() {
    const runner::TRunnerSettings saved = settingsFile_->Load();
    // Without its settings the window starts with its defaults and says so, once.
    if (!settingsFile_->Problem().empty())
        SetWindowTextW(Control(StatusLabel),
                       Wide(runner::SettingsNotSavedText(settingsFile_->Problem())).c_str());
    model_->ApplySettings(saved);
    // Setting the check from code sends no click, so the model is not told of its own value again.
    Button_SetCheck(Control(FailIfNoChecksBox),
                    model_->FailsOnNoChecks() ? BST_CHECKED : BST_UNCHECKED);

    // On the monitor it was on, else on the one it opens on; whatever was saved, it fits.
    // Places and sizes are kept in pixels at 96 dpi; the size is the client area's.
    RECT outer{};
    GetWindowRect(window_, &outer);
    // The position is scaled first, because MonitorFromPoint wants the screen's pixels; without a
    // saved one the corner where the system opened the window serves.
    const POINT at = saved.position ? POINT{Scale(saved.position->x), Scale(saved.position->y)}
                                    : POINT{outer.left, outer.top};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT frame = FrameAt(dpi_);
    const RECT& work = monitor.rcWork;
    // The frame is taken off the work area, as the size to be fitted is the client's. With 1920
    // pixels at 144 dpi and a frame 24 wide, the client may be 1264 wide in saved units.
    const runner::TPlace place =
        runner::PlaceWindow(saved, {Unscale(work.left), Unscale(work.top),
                                    Unscale(work.right - work.left - (frame.right - frame.left)),
                                    Unscale(work.bottom - work.top - (frame.bottom - frame.top))});
    const int width = Scale(place.size.width) + frame.right - frame.left;
    const int height = Scale(place.size.height) + frame.bottom - frame.top;
    // Without a position the window stays where the system opened it and only takes the size.
    if (place.position)
        SetWindowPos(window_, nullptr, Scale(place.position->x), Scale(place.position->y), width,
                     height, SWP_NOZORDER | SWP_NOACTIVATE);
    else
        SetWindowPos(window_, nullptr, 0, 0, width, height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Adds the window's place and size to the model's settings and writes them. When Load found that
// the file cannot be kept, Save returns empty without writing, so the reason already shown in the
// status line is not given a second time.
void TGUITestRunner::SaveSettings() {
    runner::TRunnerSettings settings = model_->Settings();
    // Where the window is when it is neither minimised nor maximised.
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    RECT outer{};
    // A minimised or maximised window's own rectangle is not the one to come back to, so the one
    // it would be restored to is saved.
    if (IsIconic(window_) || IsZoomed(window_)) {
        GetWindowPlacement(window_, &placement);
        outer = placement.rcNormalPosition;
    } else {
        GetWindowRect(window_, &outer);
    }
    const RECT frame = FrameAt(dpi_);
    // The same units as LoadSettings reads: pixels at 96 dpi, the outer corner for the position
    // and the size without the frame.
    settings.position = runner::TPoint{Unscale(outer.left), Unscale(outer.top)};
    settings.size = runner::TSize{Unscale(outer.right - outer.left - (frame.right - frame.left)),
                                  Unscale(outer.bottom - outer.top - (frame.bottom - frame.top))};
    // The window is closing: nothing is left to show it in but standard error.
    if (const std::string why = settingsFile_->Save(settings); !why.empty())
        std::fprintf(stderr, "CalvaroTests: %s\n", runner::SettingsNotSavedText(why).c_str());
}

} // namespace calvaro::win32
