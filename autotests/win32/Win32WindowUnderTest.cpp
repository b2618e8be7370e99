// The native Windows window under the tests of every view.
#include "autotests/win32/Win32WindowUnderTest.h"

#include "autotests/win32/WindowTestSupport.h"
#include "autotests/window/CalculatorWindowTest.h"
#include "view/win32/CalvaroApplication.h"
#include "view/win32/WideText.h"

#include <commctrl.h>
#include <gtest/gtest.h>

namespace calvaro::win32::testing {

// Lets the tests shared by all views drive the real native form, by turning each request into
// window messages, simulated keys and Win32 queries and each answer back into the tests' own
// types. Win32Window looks up a control's handle anew for each request, through IdOf and the form.
// Text passes between the tests' UTF-16 strings and Windows' wide strings through ToWide and
// FromWide. Actions that send messages directly then call ProcessMessages, so that a query made
// next sees their effect. Focus and activation belong to the thread, so the window must be active
// before keys are sent. The instantiation at the end hands a factory for this window to the shared
// suite.
TfrmCalculatorView::ControlId IdOf(window::Control control) {
    using window::Control;
    switch (control) {
    case Control::EditFirstOp:
        return TfrmCalculatorView::EditFirstOp;
    case Control::ComboOperators:
        return TfrmCalculatorView::ComboOperators;
    case Control::EditSecondOp:
        return TfrmCalculatorView::EditSecondOp;
    case Control::Label2:
        return TfrmCalculatorView::Label2;
    case Control::EditResult:
        return TfrmCalculatorView::EditResult;
    case Control::Button1:
        return TfrmCalculatorView::Button1;
    case Control::EditError:
        break;
    }
    // EditError breaks out of the switch to get here, so every path returns a value. With no
    // default label, a compiler can still warn of an enumerator without a case; such a control
    // would be taken for the error box.
    return TfrmCalculatorView::EditError;
}

// Also used by Leave, for the window that plays another program. Windows may refuse
// SetForegroundWindow; SetActiveWindow still activates the window within the calling thread. The
// messages come last, so that what showing and activating left in the queue is handled before the
// caller goes on.
void ShowAndActivate(HWND main) {
    ShowWindow(main, SW_SHOW);
    SetForegroundWindow(main);
    SetActiveWindow(main);
    ProcessMessages(main);
}

} // namespace calvaro::win32::testing

namespace calvaro::window {

namespace {

using win32::FromWide;
using win32::TCalvaroApplication;
using win32::TfrmCalculatorView;
using win32::ToWide;
namespace support = win32::testing;

std::u16string ListItem(HWND list, WPARAM index) {
    const auto length = SendMessageW(list, CB_GETLBTEXTLEN, index, 0);
    // CB_ERR is -1: the index is outside the list, as when Text passes on the -1 of a list with
    // nothing chosen. The answer is then an empty text.
    if (length < 0)
        return {};
    // CB_GETLBTEXT is told no buffer size and writes a terminating null, so an item of 3
    // characters needs room for 4. The resize below drops the null again.
    std::wstring item(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(list, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(item.data()));
    item.resize(static_cast<std::size_t>(length));
    return FromWide(item);
}

// The two ends come through the pointers because the message's return value packs them into 16
// bits each, too few for a position above 65535. Both ends are equal when nothing is selected.
std::pair<DWORD, DWORD> SelectionOf(HWND box) {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
}

// The left of a character in the box's client area; the text's end has none of its own.
int CharacterLeft(HWND box, DWORD index) {
    // The coordinate is a signed 16-bit value: a character scrolled out to the left has a negative
    // one. Without the cast to short, 0xFFFB would read as 65531 instead of -5.
    return static_cast<short>(LOWORD(SendMessageW(box, EM_POSFROMCHAR, index, 0)));
}

class Win32Window : public WindowUnderTest {
public:
    Win32Window()
        : application_(GetModuleHandleW(nullptr))
        , window_(application_.CreateForm<CountingView<TfrmCalculatorView>>()) {
        // Keys and focus queries work only on an active window, so the form is shown and activated
        // before a test gets it.
        support::ShowAndActivate(Main());
    }
    // The other window has neither parent nor owner, so it is destroyed here. If Leave never ran,
    // the handle is null and the call merely fails.
    ~Win32Window() override { DestroyWindow(other_); }

    ICalculatorView& View() override { return window_; }

    std::u16string Title() override { return FromWide(support::TextOf(Main())); }
    Size ClientSize() override {
        RECT client{};
        GetClientRect(Main(), &client);
        return {client.right, client.bottom};
    }
    bool IsResizable() override { return (Style(Main()) & WS_THICKFRAME) != 0; }
    bool HasMinimizeButton() override { return (Style(Main()) & WS_MINIMIZEBOX) != 0; }
    bool HasMaximizeButton() override { return (Style(Main()) & WS_MAXIMIZEBOX) != 0; }
    bool IsShown() override { return IsWindow(Main()) && IsWindowVisible(Main()); }
    int ControlCount() override { return static_cast<int>(support::ChildrenOf(Main()).size()); }

    std::string ClassName(Control control) override {
        char name[64] = "";
        GetClassNameA(Handle(control), name, std::size(name));
        return name;
    }
    // Native controls derive from no class: a kind is its class.
    bool IsA(Control control, const char* className) override {
        return ClassName(control) == className;
    }
    // PlaceOf puts the width and height into right and bottom, so nothing is subtracted: 16, 16,
    // 65, 21 means a control 65 wide, not 49.
    Rect Geometry(Control control) override {
        const RECT place = support::PlaceOf(Handle(control));
        return {place.left, place.top, place.right, place.bottom};
    }
    // IsWindowVisible counts the parents too: in a hidden main window no control is visible.
    bool IsVisible(Control control) override { return IsWindowVisible(Handle(control)) != 0; }
    bool IsReadOnly(Control box) override { return (Style(Handle(box)) & ES_READONLY) != 0; }
    Font FontOf(Control control) override {
        const LOGFONTW font = support::FontOf(Handle(control));
        // A negative height is the character height, without the internal leading.
        return {FromWide(font.lfFaceName), -font.lfHeight, font.lfWeight >= FW_BOLD};
    }
    std::u16string Text(Control control) override {
        // The text comes from the chosen list item; with nothing chosen, ListItem gets -1 and
        // returns an empty text.
        if (control == Control::ComboOperators)
            return ListItem(Handle(control), static_cast<WPARAM>(ChosenItem(control)));
        return win32::WindowText(Handle(control));
    }
    Picture PictureOf(Control control) override {
        const HWND target = Handle(control);
        RECT rect{};
        GetWindowRect(target, &rect);
        // The size is that of the whole window with its frame, to match PRF_NONCLIENT below.
        Picture picture{rect.right - rect.left, rect.bottom - rect.top, {}};
        const HDC screen = GetDC(nullptr);
        const HDC dc = CreateCompatibleDC(screen);
        // Made compatible with the screen, not with dc: a new memory DC holds a monochrome bitmap,
        // and one made to match it would lose the colours.
        const HBITMAP bitmap = CreateCompatibleBitmap(screen, picture.width, picture.height);
        const HGDIOBJ previous = SelectObject(dc, bitmap);
        // The control draws itself into the bitmap, so windows lying over it on the screen do not
        // get into the picture.
        SendMessageW(target, WM_PRINT, reinterpret_cast<WPARAM>(dc),
                     PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
        picture.pixels.reserve(static_cast<std::size_t>(picture.width) *
                               static_cast<std::size_t>(picture.height));
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const COLORREF c = GetPixel(dc, x, y);
                // A COLORREF keeps red in its lowest byte, the picture in its third: pure red
                // turns from 0x0000FF into 0xFF0000. Pixels go in row by row from the top, so (x,
                // y) is at y * width + x.
                picture.pixels.push_back(std::uint32_t{GetRValue(c)} << 16 |
                                         std::uint32_t{GetGValue(c)} << 8 | GetBValue(c));
            }
        }
        // A bitmap cannot be deleted properly while it is selected into a DC, so the old one goes
        // back first.
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
        ReleaseDC(nullptr, screen);
        return picture;
    }
    // A native tool tip shows its text as it is.
    std::u16string ToolTip(Control control) override {
        return FromWide(support::ToolTipOf(window_.ToolTips(), Handle(control)));
    }
    std::vector<std::u16string> Items(Control list) override {
        std::vector<std::u16string> items;
        const auto count = SendMessageW(Handle(list), CB_GETCOUNT, 0, 0);
        items.reserve(count > 0 ? static_cast<std::size_t>(count) : 0);
        for (WPARAM i = 0; i < static_cast<WPARAM>(count); ++i)
            items.push_back(ListItem(Handle(list), i));
        return items;
    }
    // Just over what a box keeps unless told otherwise: Wine's box lays out a quarter of a
    // megabyte in a minute and a half.
    std::size_t LongText() override { return 33000; }
    int ChosenItem(Control list) override {
        return static_cast<int>(SendMessageW(Handle(list), CB_GETCURSEL, 0, 0));
    }
    std::vector<int> DropDownItemHeights(Control list) override {
        const HWND combo = Handle(list);
        COMBOBOXINFO info{};
        // GetComboBoxInfo fails unless the structure's size is filled in.
        info.cbSize = sizeof info;
        std::vector<int> heights;
        if (!GetComboBoxInfo(combo, &info)) {
            ADD_FAILURE() << "the list has no drop-down";
            return heights;
        }
        SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
        support::ProcessMessages(Main());
        // An expectation, not an assertion, so that the list is still closed below after a
        // failure.
        EXPECT_TRUE(IsWindowVisible(info.hwndList)) << "the drop-down did not open";
        const auto count = SendMessageW(info.hwndList, LB_GETCOUNT, 0, 0);
        for (WPARAM row = 0; row < static_cast<WPARAM>(count); ++row) {
            RECT item{};
            SendMessageW(info.hwndList, LB_GETITEMRECT, row, reinterpret_cast<LPARAM>(&item));
            heights.push_back(item.bottom - item.top);
        }
        SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
        support::ProcessMessages(Main());
        EXPECT_FALSE(IsWindowVisible(info.hwndList)) << "the drop-down did not close";
        return heights;
    }
    std::u16string SelectedText(Control box) override {
        const auto [start, end] = SelectionOf(Handle(box));
        // The ends are turned into a start and a length: a selection from 2 to 5 gives substr(2,
        // 3), and equal ends give an empty text.
        return Text(box).substr(start, end - start);
    }
    // The box keeps its selection as its two ends, in order; the cursor is at one of them,
    // where the caret stands while the box has the focus.
    int CursorPosition(Control control) override {
        const HWND box = Handle(control);
        const auto [start, end] = SelectionOf(box);
        // Without a selection both ends are the cursor; without the focus the caret is not this
        // box's, so the end is reported.
        if (start == end || GetFocus() != box)
            return static_cast<int>(end);
        POINT caret{};
        GetCaretPos(&caret);
        // Only the start is compared, since the text's end has no character to ask about. With 2
        // to 5 selected, a caret at the left of character 2 means the cursor is at 2, otherwise at
        // 5.
        return static_cast<int>(caret.x == CharacterLeft(box, start) ? start : end);
    }
    // From the left of the box's formatting rectangle, inside its frame and margins.
    int FirstCharacterLeft(Control control) override {
        const HWND box = Handle(control);
        RECT text{};
        SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
        // An empty box would draw it at the start of its text area.
        if (GetWindowTextLengthW(box) == 0)
            return 0;
        // Negative once the box has scrolled: with the text area starting at 2 and the first
        // character at -10, the result is -12.
        return CharacterLeft(box, 0) - text.left;
    }
    std::optional<Control> Focused() override {
        HWND focus = GetFocus();
        // Climbs from a window inside a control to the main window's direct child. If the main
        // window itself has the focus, the climb ends at null and no control is reported.
        while (focus != nullptr && GetParent(focus) != Main())
            focus = GetParent(focus);
        for (const auto& c : kDesignedControls)
            if (focus != nullptr && focus == Handle(c.control))
                return c.control;
        return std::nullopt;
    }

    void Focus(Control control, FocusWay way) override {
        const HWND target = Handle(control);
        switch (way) {
        case FocusWay::Tab:
            // TRUE asks for the previous tab stop, so that the Tab key then moves the focus onto
            // the target itself. Backtab starts from the next one instead.
            SetFocus(GetNextDlgTabItem(Main(), target, TRUE));
            support::PressKey(Main(), VK_TAB);
            break;
        case FocusWay::Backtab:
            SetFocus(GetNextDlgTabItem(Main(), target, FALSE));
            support::PressKey(Main(), VK_TAB, support::kShift);
            break;
        case FocusWay::WindowActivation:
            // Another window is active; the focus set on a control activates its window.
            Leave();
            SetFocus(target);
            break;
        case FocusWay::Shortcut:
            // The window has no shortcut keys; the dialog keys' one moves the focus as the
            // program does.
        case FocusWay::Program:
            SetFocus(target);
            break;
        }
        support::ProcessMessages(Main());
    }
    void Click(Control control) override {
        const HWND target = Handle(control);
        RECT client{};
        GetClientRect(target, &client);
        // Mouse messages carry client coordinates: a button 65 by 25 with no frame of its own is
        // clicked at (32, 12).
        const LPARAM middle = MAKELPARAM(client.right / 2, client.bottom / 2);
        SendMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, middle);
        SendMessageW(target, WM_LBUTTONUP, 0, middle);
        support::ProcessMessages(Main());
    }
    void PressKey(Key key) override { HoldKey(key, window::Held::kNothing, 0); }
    void HoldKey(Key key, unsigned modifiers, int repeats) override {
        // The tests' modifier bits are translated one by one, as the key helpers have flags of
        // their own.
        unsigned held = support::kNoModifier;
        if ((modifiers & window::Held::kShift) != 0)
            held |= support::kShift;
        if ((modifiers & window::Held::kControl) != 0)
            held |= support::kControl;
        if ((modifiers & window::Held::kAlt) != 0)
            held |= support::kAlt;
        switch (key) {
        case Key::Tab:
            return support::HoldKey(Main(), VK_TAB, held, repeats);
        case Key::Backtab:
            // Windows has no key code for Backtab: it is Tab with Shift, added to whatever else is
            // held.
            return support::HoldKey(Main(), VK_TAB, held | support::kShift, repeats);
        case Key::Return:
            return support::HoldKey(Main(), VK_RETURN, held, repeats);
        case Key::KeypadEnter:
            // Both Enter keys have the code VK_RETURN; the last argument tells the keypad's from
            // the main one.
            return support::HoldKey(Main(), VK_RETURN, held, repeats, true);
        case Key::Escape:
            return support::HoldKey(Main(), VK_ESCAPE, held, repeats);
        case Key::Space:
            return support::HoldKey(Main(), VK_SPACE, held, repeats);
        case Key::End:
            return support::HoldKey(Main(), VK_END, held, repeats, true);
        case Key::Left:
            break;
        }
        support::HoldKey(Main(), VK_LEFT, held, repeats);
    }
    void Keys(const std::u16string& text) override { support::TypeText(Main(), ToWide(text)); }
    void Type(Control control, const std::u16string& text) override {
        // With everything selected, the first key typed replaces the old text. An empty text has
        // no such key, so Delete clears the box instead.
        SelectAll(control);
        if (text.empty())
            support::PressKey(Main(), VK_DELETE);
        Keys(text);
    }
    void Paste(Control control, const std::u16string& text) override {
        // This replaces what the system clipboard held, and must come before the Ctrl+V that reads
        // it.
        support::SetClipboardText(ToWide(text));
        SelectAll(control);
        support::PressKey(Main(), 'V', support::kControl);
    }
    // As another program, or Windows' own accessibility, sets a window's text.
    void SetByAssistiveTool(Control box, const std::u16string& text) override {
        SendMessageW(Handle(box), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(ToWide(text).c_str()));
        support::ProcessMessages(Main());
    }
    // The list tells its window of a user's choice.
    void Choose(Control list, int index) override {
        const HWND combo = Handle(list);
        SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        // CB_SETCURSEL changes the choice without notifying the parent, so the notification a
        // user's choice would cause is sent by hand, with the control's identifier in the low word
        // and the code in the high one.
        SendMessageW(Main(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(combo));
        support::ProcessMessages(Main());
    }
    void LeaveAndReturn() override {
        Leave();
        support::ShowAndActivate(Main());
    }

    int Calculations() override { return window_.calculations; }
    void FailCalculationsWith(const char* message) override { window_.failWith = message; }
    std::vector<std::u16string>
    AnswerMessageBoxesWhile(const std::function<void()>& action) override {
        // Must exist before the action runs: a message box is modal, and the action does not
        // return until it has been answered.
        support::MessageBoxAnswerer answerer;
        action();
        // The texts are read only after the wait.
        answerer.Wait();
        std::vector<std::u16string> texts;
        texts.reserve(answerer.texts.size());
        for (const auto& text : answerer.texts)
            texts.push_back(FromWide(text));
        return texts;
    }

private:
    HWND Main() const { return window_.Handle(); }
    HWND Handle(Control control) const { return window_.Control(support::IdOf(control)); }
    static DWORD Style(HWND window) {
        return static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
    }

    // The focus comes first because the keys that follow go to the focused control; 0 and -1
    // select the whole text.
    void SelectAll(Control control) {
        const HWND box = Handle(control);
        SetFocus(box);
        SendMessageW(box, EM_SETSEL, 0, -1);
        support::ProcessMessages(Main());
    }
    // Another program's window becomes the active one.
    void Leave() {
        // Created on the first call and used again after that, until the destructor.
        if (other_ == nullptr)
            other_ = CreateWindowExW(0, WC_STATICW, L"another program", WS_POPUP | WS_VISIBLE, 0, 0,
                                     10, 10, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        support::ShowAndActivate(other_);
        // Reports a failed activation here, before later checks fail for a less obvious reason.
        EXPECT_NE(GetActiveWindow(), Main()) << "the window is still active";
    }

    // Declared before window_, which is initialised from it: members are initialised in the order
    // of their declaration.
    TCalvaroApplication application_;
    CountingView<TfrmCalculatorView>& window_;
    HWND other_ = nullptr;
};

std::unique_ptr<WindowUnderTest> MakeWin32Window() {
    return std::make_unique<Win32Window>();
}

// The pointer to member picks the column of the shared table of controls that applies to this kind
// of window. Its address is the test parameter, so the object has to last as long as the tests, as
// one at namespace scope does.
const WindowKind kWin32Window{"Win32", MakeWin32Window, &DesignedControl::win32Class};

INSTANTIATE_TEST_SUITE_P(Views, CalculatorWindowTest, testing::Values(&kWin32Window),
                         WindowKindName);

} // namespace

} // namespace calvaro::window
