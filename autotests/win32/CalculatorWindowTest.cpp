/*
 * Drives the calculator window with keys, clicks and messages and checks what its controls then
 * show. The fixture creates the application and its form, shows the window and zeroes the counter,
 * so a test begins with the state the presenter prepared. Input goes in through Type, Choose and
 * ClickDoCalc or through the view's own interface, and the outcome is read from the controls with
 * Win32 calls. The form is a CountingView, which counts requests for the operator list and can be
 * told to fail them. The dpi suite at the end runs on the same fixture with a parameter.
 */
#include "autotests/win32/DesignedControls.h"
#include "autotests/win32/WindowTestSupport.h"
#include "view/win32/CalculatorViewU.h"
#include "view/win32/CalvaroApplication.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using calvaro::IGUISelectableList;
using calvaro::win32::TCalvaroApplication;
using calvaro::win32::TfrmCalculatorView;
using namespace calvaro::win32::testing;

// Counts the calculations: each one asks for the operator list exactly once.
class CountingView : public TfrmCalculatorView {
public:
    using TfrmCalculatorView::TfrmCalculatorView;

    // The count goes up before the throw, so a failing calculation is counted too. A test that
    // calls GetOperator itself raises the count as well and cannot use it to count clicks.
    calvaro::rtl::IntfPtr<IGUISelectableList> GetOperator() override {
        ++operatorRequests;
        if (failWith)
            throw std::runtime_error(failWith);
        return TfrmCalculatorView::GetOperator();
    }

    int operatorRequests = 0;
    // Null lets the request through. The pointer alone is stored, so the text has to outlive the
    // calls, as a literal does.
    const char* failWith = nullptr;
};

// GoogleTest builds a new fixture for each test, so texts, focus and counter do not carry over
// from one test to the next.
class CalculatorWindowTest : public ::testing::Test {
protected:
    CalculatorWindowTest()
        : application(GetModuleHandleW(nullptr))
        , window(application.CreateForm<CountingView>()) {}

    // Keyboard focus needs a shown, active window, and the messages this causes are processed
    // before the test body looks at the focus.
    void SetUp() override {
        ShowWindow(Main(), SW_SHOW);
        SetForegroundWindow(Main());
        SetActiveWindow(Main());
        ProcessMessages(Main());
        // Starting counts from here: the presenter's preparation is no calculation.
        window.operatorRequests = 0;
    }

    HWND Main() const { return window.Handle(); }
    HWND Control(TfrmCalculatorView::ControlId id) const { return window.Control(id); }
    HWND FirstOp() const { return Control(TfrmCalculatorView::EditFirstOp); }
    HWND SecondOp() const { return Control(TfrmCalculatorView::EditSecondOp); }
    HWND Operators() const { return Control(TfrmCalculatorView::ComboOperators); }
    HWND Button() const { return Control(TfrmCalculatorView::Button1); }
    HWND Result() const { return Control(TfrmCalculatorView::EditResult); }
    HWND ErrorBox() const { return Control(TfrmCalculatorView::EditError); }

    static bool ReadOnly(HWND box) { return (GetWindowLongW(box, GWL_STYLE) & ES_READONLY) != 0; }

    // Types as a user would: the box gains the focus, which selects its text, typing replaces it.
    void Type(HWND box, const std::wstring& text) {
        FocusByTab(box);
        TypeText(Main(), text);
    }
    // Tabs from the control before the box, so that the box gains the focus by the keyboard.
    void FocusByTab(HWND box) {
        // TRUE asks for the tab stop before the box, so one Tab from there lands on it. For the
        // second operand that is the first operand.
        SetFocus(GetNextDlgTabItem(Main(), box, TRUE));
        PressKey(Main(), VK_TAB);
        // A failed ASSERT leaves this function only: a caller such as Type goes on, though the
        // test is already marked as failed.
        ASSERT_EQ(GetFocus(), box);
    }
    void Choose(const wchar_t* item) {
        // The -1 starts the search at the first item. The match is on the beginning of an item,
        // which is enough here because no two of the four operator names begin alike.
        SendMessageW(Operators(), CB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(item));
    }
    void ClickDoCalc() {
        // BM_CLICK presses and releases the button as the mouse would, and the click is handled
        // before SendMessageW returns.
        SendMessageW(Button(), BM_CLICK, 0, 0);
        ProcessMessages(Main());
    }
    std::wstring SelectedOperator() {
        const auto index = SendMessageW(Operators(), CB_GETCURSEL, 0, 0);
        // CB_GETLBTEXT takes no buffer size, so the buffer must hold the longest item with its
        // terminator; the items here have three letters. Without a selection the index is negative
        // and the result stays empty.
        wchar_t item[32] = L"";
        if (index >= 0)
            SendMessageW(Operators(), CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(item));
        return item;
    }

    // Has to stay declared above window: members are initialised in declaration order, and the
    // application creates the form that window refers to.
    TCalvaroApplication application;
    CountingView& window;
};

TEST_F(CalculatorWindowTest, IsPreparedByThePresenterAtStart) {
    EXPECT_EQ(TextOf(FirstOp()), L"0");
    EXPECT_EQ(TextOf(SecondOp()), L"0");
    std::vector<std::wstring> items;
    for (int i = 0; i < SendMessageW(Operators(), CB_GETCOUNT, 0, 0); ++i) {
        wchar_t item[32] = L"";
        SendMessageW(Operators(), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item));
        items.push_back(item);
    }
    EXPECT_EQ(items, (std::vector<std::wstring>{L"Add", L"Sub", L"Mul", L"Div"}));
    EXPECT_EQ(SelectedOperator(), L"Add");
    EXPECT_EQ(TextOf(Result()), L"");
    EXPECT_TRUE(ReadOnly(Result()));
    EXPECT_TRUE(ReadOnly(ErrorBox()));
    EXPECT_FALSE(IsWindowVisible(ErrorBox()));
}

TEST_F(CalculatorWindowTest, LooksAsDesigned) {
    EXPECT_EQ(TextOf(Main()), L"Passive View - Sample 01");
    RECT client{};
    // A client rectangle starts at 0, 0, so right and bottom are the width and the height.
    GetClientRect(Main(), &client);
    EXPECT_EQ(client.right, 342);
    EXPECT_EQ(client.bottom, 95);
    // A fixed single border with the system menu, close box and minimise button.
    const auto style = static_cast<DWORD>(GetWindowLongW(Main(), GWL_STYLE));
    // Comparing with the whole mask demands every bit of it; a plain non-zero test would pass with
    // just one of them set.
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX),
              DWORD(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX));
    EXPECT_EQ(style & (WS_MAXIMIZEBOX | WS_THICKFRAME | WS_CHILD | WS_POPUP), 0u);
    // Unowned: the window carries the taskbar button itself.
    EXPECT_EQ(GetWindow(Main(), GW_OWNER), nullptr);
    // A window class may name a system colour in place of a brush handle, written as the colour's
    // index plus one.
    EXPECT_EQ(GetClassLongPtrW(Main(), GCLP_HBRBACKGROUND), ULONG_PTR(COLOR_BTNFACE + 1));

    for (const auto& c : kDesignedControls) {
        SCOPED_TRACE(c.name);
        const LOGFONTW font = FontOf(Control(c.id));
        EXPECT_STREQ(font.lfFaceName, L"Tahoma");
        // A negative height is the height of the characters without internal leading: 11 pixels at
        // 96 dpi, about 8 points.
        EXPECT_EQ(font.lfHeight, -11);
        EXPECT_EQ(font.lfWeight, c.id == TfrmCalculatorView::EditError ? FW_BOLD : FW_NORMAL);
        EXPECT_FALSE(font.lfItalic);
    }
}

TEST_F(CalculatorWindowTest, PlacesEveryControlAsDesigned) {
    // A control moved, resized, swapped for another kind or given another style fails its row.
    EXPECT_EQ(ChildrenOf(Main()).size(), std::size(kDesignedControls));
    // The count above catches a child that the table does not list; the rows then check the listed
    // ones.
    for (const auto& c : kDesignedControls) {
        SCOPED_TRACE(c.name);
        const HWND control = Control(c.id);
        ASSERT_NE(control, nullptr);
        wchar_t windowClass[32] = L"";
        GetClassNameW(control, windowClass, std::size(windowClass));
        EXPECT_STREQ(windowClass, c.windowClass);
        EXPECT_EQ(PlaceOf(control), c.place);
        EXPECT_EQ(IsWindowVisible(control) != 0, c.visible);
        // A row with a null text leaves the control's text unchecked.
        if (c.text) {
            EXPECT_EQ(TextOf(control), c.text);
        }
        const auto style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE));
        const auto exStyle = static_cast<DWORD>(GetWindowLongW(control, GWL_EXSTYLE));
        // All bits in styles must be set and all bits in notStyles clear; a bit named in neither
        // may be either. The extended styles follow the same rule.
        EXPECT_EQ(style & c.styles, c.styles);
        EXPECT_EQ(exStyle & c.exStyles, c.exStyles);
        EXPECT_EQ(style & c.notStyles, 0u);
        EXPECT_EQ(exStyle & c.notExStyles, 0u);
    }
}

TEST_F(CalculatorWindowTest, GivesTheOperatorItemsTheirDesignedHeight) {
    // Index 0 asks for the height of a list item; -1 would ask for the closed box instead.
    EXPECT_EQ(SendMessageW(Operators(), CB_GETITEMHEIGHT, 0, 0), 13);
    // The closed box keeps the height of its design.
    EXPECT_EQ(PlaceOf(Operators()).bottom, 21);
}

TEST_F(CalculatorWindowTest, DrawsTheErrorBoxWithAFlatOnePixelBorder) {
    window.Error()->SetText(u"Error: Div by 0");
    window.Error()->SetVisible(true);
    const HWND box = ErrorBox();
    RECT rect{};
    GetWindowRect(box, &rect);
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    // The pixel positions below rest on this size. ASSERT ends the test here, before there are any
    // GDI objects to free.
    ASSERT_EQ(width, 230);
    ASSERT_EQ(height, 19);
    const HDC screen = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    // The box is drawn into memory, so other windows covering it on the screen do not change the
    // pixels. The bitmap is made from the screen's DC because a new memory DC holds a monochrome
    // bitmap, and one compatible with it would have no colours.
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    const HGDIOBJ previous = SelectObject(dc, bitmap);
    SendMessageW(box, WM_PRINT, reinterpret_cast<WPARAM>(dc),
                 PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
    const COLORREF frame = GetPixel(dc, width / 2, 0);
    // With columns 0 to 229, this is column 227: inside both the outermost ring and the next one,
    // and beyond the end of the short text, so it gives the background colour.
    const COLORREF inside = GetPixel(dc, width - 3, height / 2);
    // Every pixel of the outermost ring is the line's colour; the ring inside it is not (a 3-D
    // border has two rings of different colours, or a shadow one pixel in).
    for (int x = 0; x < width; ++x) {
        EXPECT_EQ(GetPixel(dc, x, 0), frame) << x;
        EXPECT_EQ(GetPixel(dc, x, height - 1), frame) << x;
    }
    for (int y = 0; y < height; ++y) {
        EXPECT_EQ(GetPixel(dc, 0, y), frame) << y;
        EXPECT_EQ(GetPixel(dc, width - 1, y), frame) << y;
    }
    EXPECT_EQ(GetPixel(dc, width - 2, height / 2), inside);
    EXPECT_EQ(GetPixel(dc, width / 2, height - 2), inside);
    EXPECT_NE(frame, inside);
    // A bitmap must not be deleted while it is selected into a DC, so the previous one goes back
    // first. The screen's DC came from GetDC and is released, not deleted.
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}

TEST_F(CalculatorWindowTest, DrawsTheErrorTextInRed) {
    // Read-only boxes ask their colours with WM_CTLCOLORSTATIC, editable ones with
    // WM_CTLCOLOREDIT: red either way.
    for (const UINT message : {WM_CTLCOLORSTATIC, WM_CTLCOLOREDIT}) {
        const HDC dc = GetDC(ErrorBox());
        // The parent answers by setting the text colour on the DC it is given, so the colour is
        // read from the DC afterwards.
        SendMessageW(Main(), message, reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(ErrorBox()));
        EXPECT_EQ(GetTextColor(dc), RGB(255, 0, 0)) << message;
        // The DC still holds red from the message before, so the answer for the result box must
        // set another colour and not merely leave the DC as it was.
        SendMessageW(Main(), message, reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(Result()));
        EXPECT_NE(GetTextColor(dc), RGB(255, 0, 0)) << "the result box " << message;
        ReleaseDC(ErrorBox(), dc);
    }
}

// One row of the click test. The rows run in order on one window, so after an error the result box
// is expected to keep the last good result: "2.50" from 10 Div 4 stays through the two failing
// rows.
struct Calculation {
    const wchar_t* first;
    const wchar_t* op;
    const wchar_t* second;
    const wchar_t* result; // the result box afterwards
    const wchar_t* error;  // the error box's text when it is shown, nullptr when hidden
};

// The last row reads " 12" with its leading blank and "$1F" as hexadecimal 31, which makes 43. As
// it follows two errors, it also checks that a success hides the error box again.
TEST_F(CalculatorWindowTest, CalculatesOnEveryClick) {
    // clang-format off
    const Calculation cases[] = {
        {L"1", L"Add", L"2", L"3", nullptr},
        {L"7", L"Sub", L"5", L"2", nullptr},
        {L"-6", L"Mul", L"7", L"-42", nullptr},
        {L"10", L"Div", L"4", L"2.50", nullptr},
        {L"10", L"Div", L"0", L"2.50", L"Error: Div by 0"},
        {L"abc", L"Add", L"1", L"2.50", L"Error: ''abc'' is not a valid integer value"},
        {L" 12", L"Add", L"$1F", L"43", nullptr},
    };
    // clang-format on
    int clicks = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::wstring(c.first) + L" " + c.op + L" " + c.second);
        Type(FirstOp(), c.first);
        Type(SecondOp(), c.second);
        Choose(c.op);
        ClickDoCalc();
        // The failing rows count too: the operator list is requested even when an operand is not a
        // number.
        EXPECT_EQ(window.operatorRequests, ++clicks) << "one calculation per click";
        EXPECT_EQ(TextOf(Result()), c.result);
        EXPECT_EQ(IsWindowVisible(ErrorBox()) != 0, c.error != nullptr);
        if (c.error) {
            EXPECT_EQ(TextOf(ErrorBox()), c.error);
        }
    }
}

TEST_F(CalculatorWindowTest, HandsOutTheSameAdaptersOverItsControls) {
    calvaro::ICalculatorView& view = window;
    // Both returned pointers live until the comparison is done, so an adapter made anew for the
    // second call could not pass by reusing the first one's address.
    EXPECT_EQ(view.GetOperator().get(), view.GetOperator().get());
    EXPECT_EQ(view.Error().get(), view.Error().get());
    view.Error()->SetText(u"over the error box");
    EXPECT_EQ(TextOf(ErrorBox()), L"over the error box");
    view.GetOperator()->SetText(u"Mul");
    EXPECT_EQ(SelectedOperator(), L"Mul");
}

TEST_F(CalculatorWindowTest, ReadsAndWritesTheOperandsExactly) {
    calvaro::ICalculatorView& view = window;
    // Operands are carried as text and not parsed on the way: blanks stay, "-0" is not turned into
    // "0", and U+1F600 keeps its two UTF-16 units.
    for (const char16_t* text : {u" 12 x", u"", u"-0", u"\u00e9\U0001F600"}) {
        view.SetFirstOperand(text);
        view.SetSecondOperand(text);
        EXPECT_EQ(view.FirstOperand(), text);
        EXPECT_EQ(view.SecondOperand(), text);
    }
}

TEST_F(CalculatorWindowTest, TheResultBoxIsReadOnlyAsThePresenterSays) {
    calvaro::ICalculatorView& view = window;
    FocusByTab(Result());
    TypeText(Main(), L"9");
    EXPECT_EQ(TextOf(Result()), L"") << "typed into a read-only box";
    view.SetCalcResult(u"42");
    EXPECT_EQ(TextOf(Result()), L"42");

    view.SetCalcResultReadOnly(false);
    // The box already has the focus. Leaving it and coming back by Tab selects "42", so the typed
    // 7 replaces the text instead of being inserted into it.
    FocusByTab(Result());
    TypeText(Main(), L"7");
    EXPECT_EQ(TextOf(Result()), L"7");
    view.SetCalcResultReadOnly(true);
    EXPECT_EQ(TextOf(Result()), L"7");
}

TEST_F(CalculatorWindowTest, ReferencesToTheWindowChangeNothing) {
    calvaro::ICalculatorView& view = window;
    EXPECT_EQ(view._AddRef(), -1);
    EXPECT_EQ(view._Release(), -1);
    // One release more than there were references: with real counting this could destroy the
    // window. The constant -1 tells that no count is kept.
    EXPECT_EQ(view._Release(), -1);
    EXPECT_TRUE(IsWindow(Main()));
    EXPECT_EQ(TextOf(FirstOp()), L"0");
}

TEST_F(CalculatorWindowTest, TabVisitsTheControlsInTheDesignedOrder) {
    const std::vector<HWND> order = {FirstOp(), SecondOp(), Operators(), Button(), Result()};
    for (const bool errorShown : {false, true}) {
        SCOPED_TRACE(errorShown ? "error box shown" : "error box hidden");
        // Tab skips a hidden control, so the error box joins the round only while it is shown.
        window.Error()->SetVisible(errorShown);
        std::vector<HWND> expected = order;
        if (errorShown)
            expected.push_back(ErrorBox());
        SetFocus(FirstOp());
        std::vector<HWND> visited = {GetFocus()};
        // The starting box is already in visited, so as many presses as there are controls bring
        // the focus once round and back to the first operand.
        for (std::size_t i = 0; i < expected.size(); ++i) {
            PressKey(Main(), VK_TAB);
            visited.push_back(GetFocus());
        }
        expected.push_back(FirstOp()); // round again
        EXPECT_EQ(visited, expected);

        // Shift+Tab goes back the same way.
        std::vector<HWND> back;
        for (std::size_t i = 0; i + 1 < expected.size(); ++i) {
            PressKey(Main(), VK_TAB, true);
            back.push_back(GetFocus());
        }
        // The focus is on the first operand again, the last entry of expected. Skipping that entry
        // and reading the rest backwards gives the result box, button, operators, second and first
        // operand, with the error box ahead of them when shown.
        EXPECT_EQ(back, std::vector<HWND>(expected.rbegin() + 1, expected.rend()));
    }
}

TEST_F(CalculatorWindowTest, EnterAndEscapePressNothingButEnterOnTheButton) {
    for (const HWND control : {FirstOp(), SecondOp(), Operators(), Result()}) {
        SetFocus(control);
        // Dialog key handling can turn Enter into a click on a default button and Escape into a
        // cancel. From these controls neither may calculate or close the window.
        PressKey(Main(), VK_RETURN);
        PressKey(Main(), VK_ESCAPE);
        EXPECT_EQ(window.operatorRequests, 0) << "Enter or Escape calculated";
        EXPECT_TRUE(IsWindow(Main()));
    }
    SetFocus(Button());
    PressKey(Main(), VK_ESCAPE);
    EXPECT_EQ(window.operatorRequests, 0) << "Escape on the button";
    PressKey(Main(), VK_RETURN);
    EXPECT_EQ(window.operatorRequests, 1) << "Enter on the button";
    PressKey(Main(), VK_SPACE);
    EXPECT_EQ(window.operatorRequests, 2) << "Space on the button";
}

TEST_F(CalculatorWindowTest, TheFirstOperandHasTheFocusAtStart) {
    // SetUp activates the window but names no control, so the focus found here is the window's own
    // choice.
    EXPECT_EQ(GetFocus(), FirstOp());
}

TEST_F(CalculatorWindowTest, ABoxGainingTheFocusByTheKeyboardSelectsItsText) {
    window.SetSecondOperand(u"-1234567890123");
    for (const bool backwards : {false, true}) {
        SCOPED_TRACE(backwards ? "Shift+Tab" : "Tab");
        // The second operand lies between these two in the tab order, so one key press reaches it
        // from either side.
        SetFocus(backwards ? Operators() : FirstOp());
        PressKey(Main(), VK_TAB, backwards);
        ASSERT_EQ(GetFocus(), SecondOp());
        // Starting values that differ from the expected ones make the test fail if the box does
        // not answer.
        DWORD start = 1, end = 0;
        SendMessageW(SecondOp(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0u);
        // The minus sign and 13 digits make 14 characters, so the selection covers the whole text.
        EXPECT_EQ(end, 14u);
        // The cursor stays on the first character, and the view with it.
        EXPECT_EQ(LOWORD(SendMessageW(SecondOp(), EM_CHARFROMPOS, 0, MAKELPARAM(3, 10))), 0);
    }
}

TEST_F(CalculatorWindowTest, AClickPlacesTheCursorInsteadOfSelecting) {
    // The focus starts elsewhere, so that the click is what brings it to the box.
    SetFocus(Button());
    const LPARAM at = MAKELPARAM(30, 10);
    SendMessageW(SecondOp(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(SecondOp(), WM_LBUTTONUP, 0, at);
    ASSERT_EQ(GetFocus(), SecondOp());
    DWORD start = 0, end = 0;
    SendMessageW(SecondOp(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    // The box holds "0", so a selected text would read 0 and 1; a bare cursor gives two equal
    // ends.
    EXPECT_EQ(start, end) << "the click selected the text";
}

TEST_F(CalculatorWindowTest, TheWindowComesBackWithTheFocusAsItWasLeft) {
    FocusByTab(SecondOp());
    // A cursor behind the "0" tells the two outcomes apart: a box that selects its text on
    // regaining the focus would answer 0 and 1 instead of 1 and 1.
    SendMessageW(SecondOp(), EM_SETSEL, 1, 1);
    // The order matters: the window is told of its deactivation while the box still has the focus
    // and can be remembered. The message sent by hand moves no focus, so SetFocus(nullptr) takes
    // it away before the window is activated again.
    SendMessageW(Main(), WM_ACTIVATE, WA_INACTIVE, 0);
    SetFocus(nullptr);
    SendMessageW(Main(), WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(GetFocus(), SecondOp());
    DWORD start = 0, end = 0;
    SendMessageW(SecondOp(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 1u);
    EXPECT_EQ(end, 1u);
}

// A text the presenter writes into a box, and whether the box shows it whole.
struct WrittenText {
    TfrmCalculatorView::ControlId box;
    void (*write)(calvaro::ICalculatorView& view, const std::u16string& text);
    const char16_t* text;
    bool fits;
};

// This and the next three functions share one signature, so that the table can hold them as plain
// function pointers. The error text goes through its adapter, the other texts through setters of
// the view.
void WriteResult(calvaro::ICalculatorView& v, const std::u16string& t) {
    v.SetCalcResult(t);
}
void WriteFirst(calvaro::ICalculatorView& v, const std::u16string& t) {
    v.SetFirstOperand(t);
}
void WriteSecond(calvaro::ICalculatorView& v, const std::u16string& t) {
    v.SetSecondOperand(t);
}
void WriteError(calvaro::ICalculatorView& v, const std::u16string& t) {
    v.Error()->SetText(t);
}

// clang-format off
const WrittenText kWrittenTexts[] = {
    // A box scrolled to its end shows "2147483648" for -2147483648: the sign is lost.
    {TfrmCalculatorView::EditResult, WriteResult, u"-2147483648", false},
    {TfrmCalculatorView::EditResult, WriteResult, u"-2147483648.50", false},
    // A short text after a long one must not keep the long one's tool tip.
    {TfrmCalculatorView::EditResult, WriteResult, u"3", true},
    {TfrmCalculatorView::EditFirstOp, WriteFirst, u"-1234567890123", false},
    {TfrmCalculatorView::EditSecondOp, WriteSecond, u"-1234567890123", false},
    {TfrmCalculatorView::EditError, WriteError,
     u"Error: ''12345678901234567890123456789'' is not a valid integer value", false},
    {TfrmCalculatorView::EditError, WriteError, u"Error: Div by 0", true},
};
// clang-format on

TEST_F(CalculatorWindowTest, ShowsAWrittenTextFromItsFirstCharacterAndATooWideOneAsItsToolTip) {
    window.Error()->SetVisible(true);
    for (const auto& w : kWrittenTexts) {
        // On Windows wchar_t and char16_t are both 16 bits wide, so the text is copied unit by
        // unit without conversion.
        const std::wstring text(w.text, w.text + std::char_traits<char16_t>::length(w.text));
        SCOPED_TRACE(text);
        const HWND box = Control(w.box);
        // The box had the focus with its view at the end of a long text.
        SetFocus(box);
        SendMessageW(box, EM_SETSEL, 0, -1);
        w.write(window, w.text);
        ProcessMessages(Main());
        EXPECT_EQ(TextOf(box), text);
        // The low word of the answer is the index of the character nearest to the point, here 3
        // pixels from the left edge. Index 0 means that the view is not scrolled.
        EXPECT_EQ(LOWORD(SendMessageW(box, EM_CHARFROMPOS, 0, MAKELPARAM(3, 8))), 0)
            << "the first character is not the first one shown";
        EXPECT_EQ(ToolTipOf(window.ToolTips(), box), w.fits ? L"" : text);
    }
}

TEST_F(CalculatorWindowTest, ATextTheUserTypesIsItsToolTipWhenTooWide) {
    Type(FirstOp(), L"-1234567890123");
    EXPECT_EQ(ToolTipOf(window.ToolTips(), FirstOp()), L"-1234567890123");
    // Tab selects the long text and the typing replaces it, so a tip that was set must now be
    // withdrawn.
    Type(FirstOp(), L"12");
    EXPECT_EQ(ToolTipOf(window.ToolTips(), FirstOp()), L"");
}

TEST_F(CalculatorWindowTest, AFailureEscapingTheClickIsShownAndTheProgramGoesOn) {
    window.failWith = "the operator list is gone";
    {
        // A message box is modal, so ClickDoCalc does not return until it is answered. The
        // answerer therefore has to be in place before the click.
        MessageBoxAnswerer answerer;
        ClickDoCalc();
        answerer.Wait();
        EXPECT_EQ(answerer.text, L"the operator list is gone");
        EXPECT_EQ(answerer.caption, L"win32_tests") << "the program's name";
    }
    // The operator is still "Add" from the start, so a window that goes on working gives 2 + 3 =
    // 5.
    window.failWith = nullptr;
    window.SetFirstOperand(u"2");
    window.SetSecondOperand(u"3");
    ClickDoCalc();
    EXPECT_EQ(TextOf(Result()), L"5");
}

// The window moved to a monitor of another dpi scales its controls and their fonts in proportion.
class CalculatorWindowDpiTest : public CalculatorWindowTest,
                                public ::testing::WithParamInterface<int> {};

TEST_P(CalculatorWindowDpiTest, ScalesItsControlsAndFonts) {
    const int dpi = GetParam();
    // MulDiv rounds to the nearest integer, halves upwards for these positive sizes: at 144 dpi
    // the width 342 becomes 513 and the height 95 becomes 143, from 142.5.
    const auto scale = [dpi](LONG pixels) { return MulDiv(pixels, dpi, 96); };
    RECT suggested{};
    GetWindowRect(Main(), &suggested);
    RECT frame{0, 0, scale(342), scale(95)};
    // The client area is scaled first and the frame for the new dpi added around it, since scaling
    // the outer size would not give the exact client size expected below.
    AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongW(Main(), GWL_STYLE)), FALSE,
                             0, static_cast<UINT>(dpi));
    // Adding the frame can move left and top below zero, so the size is taken as a difference. The
    // window's upper left corner stays in place.
    suggested.right = suggested.left + frame.right - frame.left;
    suggested.bottom = suggested.top + frame.bottom - frame.top;
    // This is the message Windows sends when the dpi of a window changes: the new dpi in both
    // words of wParam and the suggested outer rectangle in lParam.
    SendMessageW(Main(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));

    RECT client{};
    GetClientRect(Main(), &client);
    EXPECT_EQ(client.right, scale(342));
    EXPECT_EQ(client.bottom, scale(95));
    for (const auto& c : kDesignedControls) {
        SCOPED_TRACE(c.name);
        const RECT place = PlaceOf(Control(c.id));
        EXPECT_EQ(place, (RECT{scale(c.place.left), scale(c.place.top), scale(c.place.right),
                               scale(c.place.bottom)}));
        // The size is scaled before the sign is applied: at 144 dpi 16.5 rounds to 17, which gives
        // -17, and at 192 dpi the height is -22.
        EXPECT_EQ(FontOf(Control(c.id)).lfHeight, -scale(11));
    }
    // The items are as high as their font, which Wine does not let a program change unless it
    // draws the items itself; Tahoma's height is 13 at 96 dpi, and within a pixel of the
    // proportion at others.
    EXPECT_NEAR(SendMessageW(Operators(), CB_GETITEMHEIGHT, 0, 0), scale(13), 1);
}

// These are scalings of 150% and 200%; the first one produces the halves that need rounding. The
// generator ends each test's name with its dpi, such as "/144".
INSTANTIATE_TEST_SUITE_P(Dpi, CalculatorWindowDpiTest, ::testing::Values(144, 192),
                         [](const auto& info) { return std::to_string(info.param); });

} // namespace
