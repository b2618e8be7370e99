// What only the native Windows window has, beyond the tests of every view's window
// (autotests/window): its styles, its frame and colours as drawn, its message box, and its
// scaling at another dpi.
#include "autotests/win32/DesignedStyles.h"
#include "autotests/win32/Win32WindowUnderTest.h"
#include "autotests/win32/WindowTestSupport.h"
#include "autotests/window/DesignedControls.h"
#include "view/win32/CalculatorViewU.h"
#include "view/win32/CalvaroApplication.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace {

using calvaro::win32::TCalvaroApplication;
using calvaro::win32::TfrmCalculatorView;
using calvaro::window::Control;
using calvaro::window::CountingView;
using calvaro::window::kDesignedControls;
using namespace calvaro::win32::testing;

class Win32WindowTest : public ::testing::Test {
protected:
    Win32WindowTest()
        : application(GetModuleHandleW(nullptr))
        , window(application.CreateForm<CountingView<TfrmCalculatorView>>()) {}

    void SetUp() override { ShowAndActivate(Main()); }

    HWND Main() const { return window.Handle(); }
    HWND Handle(Control control) const { return window.Control(IdOf(control)); }
    HWND Result() const { return Handle(Control::EditResult); }
    HWND ErrorBox() const { return Handle(Control::EditError); }

    void ClickDoCalc() {
        SendMessageW(Handle(Control::Button1), BM_CLICK, 0, 0);
        ProcessMessages(Main());
    }

    TCalvaroApplication application;
    CountingView<TfrmCalculatorView>& window;
};

TEST_F(Win32WindowTest, HasTheFrameAndTheColourOfItsDesign) {
    // A fixed single border with the system menu, close box and minimise button.
    const auto style = static_cast<DWORD>(GetWindowLongW(Main(), GWL_STYLE));
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX),
              DWORD(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX));
    EXPECT_EQ(style & (WS_MAXIMIZEBOX | WS_THICKFRAME | WS_CHILD | WS_POPUP), 0u);
    // Unowned: the window carries the taskbar button itself.
    EXPECT_EQ(GetWindow(Main(), GW_OWNER), nullptr);
    EXPECT_EQ(GetClassLongPtrW(Main(), GCLP_HBRBACKGROUND), ULONG_PTR(COLOR_BTNFACE + 1));
    for (const auto& c : kDesignedControls) {
        SCOPED_TRACE(NameOf(c.control));
        const LOGFONTW font = FontOf(Handle(c.control));
        EXPECT_FALSE(font.lfItalic);
        EXPECT_EQ(font.lfWeight, c.control == Control::EditError ? FW_BOLD : FW_NORMAL);
    }
}

TEST_F(Win32WindowTest, GivesEveryControlTheStylesOfItsDesign) {
    // A control given another style, or another kind of the same class, fails its row.
    for (const auto& c : kDesignedStyles) {
        SCOPED_TRACE(NameOf(c.control));
        const HWND control = Handle(c.control);
        ASSERT_NE(control, nullptr);
        const auto style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE));
        const auto exStyle = static_cast<DWORD>(GetWindowLongW(control, GWL_EXSTYLE));
        EXPECT_EQ(style & c.styles, c.styles);
        EXPECT_EQ(exStyle & c.exStyles, c.exStyles);
        EXPECT_EQ(style & c.notStyles, 0u);
        EXPECT_EQ(exStyle & c.notExStyles, 0u);
    }
}

TEST_F(Win32WindowTest, DrawsTheErrorBoxWithAFlatOnePixelBorder) {
    window.Error()->SetText(u"Error: Div by 0");
    window.Error()->SetVisible(true);
    const HWND box = ErrorBox();
    RECT rect{};
    GetWindowRect(box, &rect);
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    ASSERT_EQ(width, 230);
    ASSERT_EQ(height, 19);
    const HDC screen = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    const HGDIOBJ previous = SelectObject(dc, bitmap);
    SendMessageW(box, WM_PRINT, reinterpret_cast<WPARAM>(dc),
                 PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
    const COLORREF frame = GetPixel(dc, width / 2, 0);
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
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}

TEST_F(Win32WindowTest, DrawsTheErrorTextInRed) {
    // Read-only boxes ask their colours with WM_CTLCOLORSTATIC, editable ones with
    // WM_CTLCOLOREDIT: red either way.
    for (const UINT message : {WM_CTLCOLORSTATIC, WM_CTLCOLOREDIT}) {
        const HDC dc = GetDC(ErrorBox());
        SendMessageW(Main(), message, reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(ErrorBox()));
        EXPECT_EQ(GetTextColor(dc), RGB(255, 0, 0)) << message;
        SendMessageW(Main(), message, reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(Result()));
        EXPECT_NE(GetTextColor(dc), RGB(255, 0, 0)) << "the result box " << message;
        ReleaseDC(ErrorBox(), dc);
    }
}

TEST_F(Win32WindowTest, ShowsATypedTextTooWideForItsBoxAsItsToolTipOnceTheBoxIsLeft) {
    // The tip changed with every key, unlike the Qt windows' tips.
    const HWND box = Handle(Control::EditFirstOp);
    SetFocus(box);
    SendMessageW(box, EM_SETSEL, 0, -1);
    TypeText(Main(), L"-1234567890123");
    EXPECT_EQ(ToolTipOf(window.ToolTips(), box), L"");
    SetFocus(Handle(Control::EditSecondOp));
    EXPECT_EQ(ToolTipOf(window.ToolTips(), box), L"-1234567890123");
    SetFocus(box);
    SendMessageW(box, EM_SETSEL, 0, -1);
    TypeText(Main(), L"12");
    EXPECT_EQ(ToolTipOf(window.ToolTips(), box), L"-1234567890123");
    SetFocus(Handle(Control::EditSecondOp));
    EXPECT_EQ(ToolTipOf(window.ToolTips(), box), L"");
}

TEST_F(Win32WindowTest, ShowsAnEscapedFailureInAMessageBoxNamedAfterTheProgram) {
    window.failWith = "the operator list is gone";
    {
        MessageBoxAnswerer answerer;
        ClickDoCalc();
        answerer.Wait();
        EXPECT_EQ(answerer.text, L"the operator list is gone");
        EXPECT_EQ(answerer.caption, L"win32_tests") << "the program's name";
    }
    window.failWith = nullptr;
    window.SetFirstOperand(u"2");
    window.SetSecondOperand(u"3");
    ClickDoCalc();
    EXPECT_EQ(TextOf(Result()), L"5");
}

// The window moved to a monitor of another dpi scales its controls and their fonts in proportion.
class CalculatorWindowDpiTest : public Win32WindowTest,
                                public ::testing::WithParamInterface<int> {};

TEST_P(CalculatorWindowDpiTest, ScalesItsControlsAndFonts) {
    const int dpi = GetParam();
    const auto scale = [dpi](LONG pixels) { return MulDiv(pixels, dpi, 96); };
    // A text too wide for its box makes the tool tip window, whose font must follow too.
    window.SetFirstOperand(u"-1234567890123456789");
    ASSERT_NE(window.ToolTips(), nullptr);
    RECT suggested{};
    GetWindowRect(Main(), &suggested);
    RECT frame{0, 0, scale(342), scale(95)};
    AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongW(Main(), GWL_STYLE)), FALSE,
                             0, static_cast<UINT>(dpi));
    suggested.right = suggested.left + frame.right - frame.left;
    suggested.bottom = suggested.top + frame.bottom - frame.top;
    SendMessageW(Main(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));

    RECT client{};
    GetClientRect(Main(), &client);
    EXPECT_EQ(client.right, scale(342));
    EXPECT_EQ(client.bottom, scale(95));
    for (const auto& c : kDesignedControls) {
        SCOPED_TRACE(NameOf(c.control));
        const RECT place = PlaceOf(Handle(c.control));
        EXPECT_EQ(place, (RECT{scale(c.geometry.left), scale(c.geometry.top),
                               scale(c.geometry.width), scale(c.geometry.height)}));
        EXPECT_EQ(FontOf(Handle(c.control)).lfHeight, -scale(11));
    }
    // The tool tip kept the system's font at the old dpi.
    EXPECT_EQ(FontOf(window.ToolTips()).lfHeight, -scale(11)) << "the tool tip's font";
    // The window draws the items itself, so they are as high as designed whatever the font.
    EXPECT_EQ(SendMessageW(Handle(Control::ComboOperators), CB_GETITEMHEIGHT, 0, 0), scale(13));
}

// These are scalings of 150% and 200%; the first one produces the halves that need rounding. The
// generator ends each test's name with its dpi, such as "/144".
INSTANTIATE_TEST_SUITE_P(Dpi, CalculatorWindowDpiTest, ::testing::Values(144, 192),
                         [](const auto& info) { return std::to_string(info.param); });

} // namespace
