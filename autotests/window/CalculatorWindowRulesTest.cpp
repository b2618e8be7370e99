// The window's own rules on every view: focus, keys, texts shown, tool tips, pastes, colours.
#include "autotests/window/CalculatorWindowTest.h"
#include "autotests/window/DesignedControls.h"
#include "autotests/window/WrittenTexts.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace calvaro::window {

namespace {

// clang-format off
constexpr std::pair<FocusWay, const char*> kFocusWaysThatSelect[] = {
    {FocusWay::Tab,              "Tab"},
    {FocusWay::Backtab,          "Shift+Tab"},
    {FocusWay::WindowActivation, "the window's activation"},
    {FocusWay::Shortcut,         "a shortcut"},
    {FocusWay::Program,          "the program"},
};
// clang-format on

// Expects the tool tip of a text too long to read at once: its start and its end, which
// names a message's reason, around a note of how many characters are left out.
void ExpectCutToolTip(const std::u16string& tip, const std::u16string& text) {
    ASSERT_LT(tip.size(), 400u) << "a tool tip no screen can show";
    const auto head = std::mismatch(tip.begin(), tip.end(), text.begin()).first - tip.begin();
    const auto tail = std::mismatch(tip.rbegin(), tip.rend(), text.rbegin()).first - tip.rbegin();
    EXPECT_GE(head, 200) << "the text's start is not shown";
    EXPECT_GE(tail, 50) << "the text's end is not shown";
    ASSERT_LE(head + tail, static_cast<std::ptrdiff_t>(tip.size()));
    const std::u16string note = tip.substr(static_cast<std::size_t>(head),
                                           tip.size() - static_cast<std::size_t>(head + tail));
    const auto leftOut = std::to_string(text.size() - static_cast<std::size_t>(head + tail));
    EXPECT_NE(Utf8(note).find(leftOut + " more characters"), std::string::npos)
        << "\"" << Utf8(note) << "\" does not say that " << leftOut << " are left out";
}

TEST_P(CalculatorWindowTest, TakesTextsOfAnyLengthAndCutsOnlyTheirToolTip) {
    // A text box keeps 32767 characters unless told otherwise: a pasted megabyte, and the
    // message quoting it, were cut. Its tool tip drew as a black bar 32767 pixels wide.
    ICalculatorView& view = window->View();
    const std::size_t length = window->LongText();
    ASSERT_GT(length, 32767u);
    const std::u16string text(length, u'7');
    view.SetFirstOperand(text);
    view.SetSecondOperand(text);
    view.SetCalcResult(text);
    view.Error()->SetText(text);
    // Lengths first: a megabyte of sevens is no message to read.
    for (const Control box : kTextBoxes) {
        SCOPED_TRACE(NameOf(box));
        const std::u16string shown = window->Text(box);
        ASSERT_EQ(shown.size(), text.size());
        EXPECT_TRUE(shown == text);
        ExpectCutToolTip(window->ToolTip(box), text);
    }
    EXPECT_TRUE(view.FirstOperand() == text);
    EXPECT_TRUE(view.Error()->GetText() == text);

    // Pasted by the user, it is kept whole as well.
    window->Paste(Control::EditSecondOp, text + u"8");
    EXPECT_EQ(window->Text(Control::EditSecondOp).size(), text.size() + 1);
}

void ExpectShownFromItsStart(WindowUnderTest& window, const WrittenText& c) {
    const std::u16string text = c.text;
    SCOPED_TRACE(std::string(NameOf(c.box)) + " " + Utf8(text));
    c.write(window.View(), text);
    EXPECT_EQ(window.Text(c.box), text);
    EXPECT_EQ(window.CursorPosition(c.box), 0);
    const int first = window.FirstCharacterLeft(c.box);
    EXPECT_GE(first, 0) << "the first character is out of sight";
    EXPECT_LE(first, 4) << "the first character is out of sight";
    EXPECT_EQ(window.ToolTip(c.box), c.fits ? u"" : text);
}

TEST_P(CalculatorWindowTest, ShowsEveryWrittenTextFromItsStartAndTooLongOnesInFull) {
    window->View().Error()->SetVisible(true);
    for (const auto& c : kWrittenTexts)
        ExpectShownFromItsStart(*window, c);
    // Written while the box has the focus, its long text selected and shown to its end.
    for (const auto& c : kWrittenTexts) {
        c.write(window->View(), u"-1234567890123456789012345678901234567890");
        window->Focus(c.box, FocusWay::Program);
        window->PressKey(Key::End);
        ExpectShownFromItsStart(*window, c);
    }
}

TEST_P(CalculatorWindowTest, ShowsMarkupInAToolTipAsTheTextItIs) {
    // The widget window drew a green heading; an image of /dev/zero made it allocate until
    // it failed.
    window->View().Error()->SetVisible(true);
    for (const auto& c : kMarkupTexts)
        ExpectShownFromItsStart(*window, c);
}

TEST_P(CalculatorWindowTest, ShowsATypedTextFromItsStartOnceTheBoxIsLeft) {
    // Typed to its end and left with Tab, the box kept showing "2147483648", without a tool
    // tip.
    // clang-format off
    const std::pair<Control, Control> boxes[] = {
        {Control::EditFirstOp,  Control::EditSecondOp},
        {Control::EditSecondOp, Control::ComboOperators},
    };
    // clang-format on
    for (const auto& [box, next] : boxes) {
        SCOPED_TRACE(NameOf(box));
        window->Type(box, u"-2147483648");
        // The tip changes as the box is left, not with every key.
        EXPECT_EQ(window->ToolTip(box), u"") << "the tip followed the keys";
        window->PressKey(Key::Tab);
        ASSERT_EQ(window->Focused(), next);
        EXPECT_EQ(window->Text(box), u"-2147483648");
        EXPECT_EQ(window->CursorPosition(box), 0);
        const int first = window->FirstCharacterLeft(box);
        EXPECT_GE(first, 0) << "the first character is out of sight";
        EXPECT_LE(first, 4) << "the first character is out of sight";
        EXPECT_EQ(window->ToolTip(box), u"-2147483648");

        // A short text after it keeps no tool tip.
        window->Type(box, u"12");
        EXPECT_EQ(window->ToolTip(box), u"-2147483648") << "the tip followed the keys";
        window->PressKey(Key::Tab);
        EXPECT_EQ(window->ToolTip(box), u"");
    }
}

TEST_P(CalculatorWindowTest, TypingIntoABoxThatGotTheFocusReplacesItsText) {
    // At start: typing "12" gave "012", and "$1F" the error of "0$1F".
    ASSERT_EQ(window->Focused(), Control::EditFirstOp);
    window->Keys(u"12");
    EXPECT_EQ(window->Text(Control::EditFirstOp), u"12");

    window->View().Error()->SetVisible(true);
    window->View().SetCalcResult(u"-2147483648");
    for (const auto& [way, how] : kFocusWaysThatSelect) {
        for (const Control box : {Control::EditSecondOp, Control::EditResult, Control::EditError}) {
            SCOPED_TRACE(std::string(NameOf(box)) + " by " + how);
            window->Focus(Control::Button1, FocusWay::Program);
            window->Focus(box, way);
            ASSERT_EQ(window->Focused(), box);
            EXPECT_EQ(window->SelectedText(box), window->Text(box));
            // The sign of a long result stays in sight.
            EXPECT_EQ(window->CursorPosition(box), 0);
            const int first = window->FirstCharacterLeft(box);
            EXPECT_GE(first, 0) << "the first character is out of sight";
            EXPECT_LE(first, 4) << "the first character is out of sight";
        }
    }

    // A click places the cursor where it lands.
    window->Focus(Control::Button1, FocusWay::Program);
    window->Click(Control::EditSecondOp);
    EXPECT_EQ(window->Focused(), Control::EditSecondOp);
    EXPECT_EQ(window->SelectedText(Control::EditSecondOp), u"");

    // Leaving the window and coming back keeps the cursor where the user left it.
    window->Type(Control::EditSecondOp, u"1234");
    window->PressKey(Key::Left);
    window->PressKey(Key::Left);
    window->LeaveAndReturn();
    EXPECT_EQ(window->Focused(), Control::EditSecondOp);
    EXPECT_EQ(window->SelectedText(Control::EditSecondOp), u"");
    EXPECT_EQ(window->CursorPosition(Control::EditSecondOp), 2);
}

TEST_P(CalculatorWindowTest, KeepsAPasteUpToItsLineBreakAndMarksOtherControlCharacters) {
    // A copied spreadsheet cell gave "Error: ''12\u240D\u240A'' is not a valid integer value";
    // a tab showed as an empty box in Tahoma; the native window cut a text at its NUL. The
    // presenter reads, and quotes, what the box shows.
    // clang-format off
    // set: also set so by an assistive tool. A window's text ends at a NUL on Windows, so no
    // tool can set one there.
    const struct { std::u16string pasted; bool set; const char16_t* shown; const char* fault; } cases[] = {
        {u"12\r\n",                      true,  u"12",           "a copied cell's line break kept"},
        {u"12\n",                        true,  u"12",           "a Unix line break kept"},
        {u"\t1\r\n2",                    true,  u"\u00A41",      "a tab shown raw, or the second line kept"},
        {std::u16string(u"1\0" u"2", 3), false, u"1\u00A42",     "the text cut at a NUL"},
        {u"1\x1B\x7F",                   true,  u"1\u00A4\u00A4", "ESC or DEL shown raw"},
        {u" -12 ",                       true,  u" -12 ",        "a plain text changed"},
    };
    // clang-format on
    ICalculatorView& view = window->View();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        window->Paste(Control::EditFirstOp, c.pasted);
        EXPECT_EQ(Utf8(window->Text(Control::EditFirstOp)), Utf8(c.shown)) << "pasted";
        EXPECT_EQ(Utf8(view.FirstOperand()), Utf8(c.shown)) << "pasted";
        if (c.set) {
            window->SetByAssistiveTool(Control::EditSecondOp, c.pasted);
            EXPECT_EQ(Utf8(view.SecondOperand()), Utf8(c.shown)) << "set by a tool";
        }
    }
    window->Paste(Control::EditFirstOp, u"12\r\n");
    window->Type(Control::EditSecondOp, u"1");
    window->Click(Control::Button1);
    EXPECT_EQ(window->Text(Control::EditResult), u"13");
    EXPECT_FALSE(window->IsVisible(Control::EditError));
    window->Paste(Control::EditFirstOp, u"1\t");
    window->Click(Control::Button1);
    EXPECT_EQ(window->Text(Control::EditError), u"Error: ''1\u00A4'' is not a valid integer value");
}

TEST_P(CalculatorWindowTest, TabVisitsTheControlsInTheirOrder) {
    const auto visit = [&] {
        std::vector<std::string> order;
        window->Focus(Control::EditFirstOp, FocusWay::Program);
        for (int i = 0; i < 7; ++i) {
            const auto focused = window->Focused();
            order.emplace_back(focused ? NameOf(*focused) : "(none)");
            window->PressKey(Key::Tab);
        }
        return order;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(visit(), (Names{"EditFirstOp", "EditSecondOp", "ComboOperators", "Button1",
                              "EditResult", "EditFirstOp", "EditSecondOp"}));

    window->View().Error()->SetVisible(true);
    EXPECT_EQ(visit(), (Names{"EditFirstOp", "EditSecondOp", "ComboOperators", "Button1",
                              "EditResult", "EditError", "EditFirstOp"}));

    // Shift+Tab goes back the same way.
    std::vector<std::string> back;
    window->Focus(Control::EditFirstOp, FocusWay::Program);
    for (int i = 0; i < 7; ++i) {
        window->PressKey(Key::Backtab);
        const auto focused = window->Focused();
        back.emplace_back(focused ? NameOf(*focused) : "(none)");
    }
    EXPECT_EQ(back, (Names{"EditError", "EditResult", "Button1", "ComboOperators", "EditSecondOp",
                           "EditFirstOp", "EditError"}));
}

TEST_P(CalculatorWindowTest, CalculatesNeitherOnEnterElsewhereNorOnEscape) {
    const int before = window->Calculations();
    for (const Control control : {Control::EditFirstOp, Control::EditSecondOp,
                                  Control::ComboOperators, Control::EditResult}) {
        SCOPED_TRACE(NameOf(control));
        window->Focus(control, FocusWay::Program);
        window->PressKey(Key::Return);
        window->PressKey(Key::KeypadEnter);
        window->PressKey(Key::Escape);
    }
    window->Focus(Control::Button1, FocusWay::Program);
    window->PressKey(Key::Escape);

    EXPECT_EQ(window->Calculations(), before);
    EXPECT_EQ(window->Text(Control::EditResult), u"");
    EXPECT_TRUE(window->IsShown());
}

TEST_P(CalculatorWindowTest, CalculatesOncePerClickOrKeyOnTheButton) {
    int expected = window->Calculations();
    window->Click(Control::Button1);
    EXPECT_EQ(window->Calculations(), ++expected);
    EXPECT_EQ(window->Text(Control::EditResult), u"0");

    window->Focus(Control::Button1, FocusWay::Program);
    for (const Key key : {Key::Space, Key::Return, Key::KeypadEnter}) {
        window->PressKey(key);
        EXPECT_EQ(window->Calculations(), ++expected) << static_cast<int>(key);
    }
}

TEST_P(CalculatorWindowTest, PressesTheFocusedButtonAsADialogDoesButOnceForAHeldEnter) {
    // The native window calculated 23 times for an Enter held 1.5 s; the Qt ones ignored
    // Shift+Enter and Ctrl+Enter, which a Windows dialog's button takes.
    using enum Key;
    // clang-format off
    const struct { Key key; unsigned held; int repeats; int calculations; const char* fault; } cases[] = {
        {Return,      Held::kNothing, 0,  1, "Enter on the button ignored"},
        {KeypadEnter, Held::kNothing, 0,  1, "the number pad's Enter ignored"},
        {Return,      Held::kShift,   0,  1, "Shift+Enter ignored"},
        {Return,      Held::kControl, 0,  1, "Ctrl+Enter ignored"},
        {Return,      Held::kNothing, 20, 1, "a held Enter calculated on every repeat"},
        {KeypadEnter, Held::kShift,   5,  1, "a held Shift+Enter calculated on every repeat"},
        {Return,      Held::kAlt,     0,  0, "Alt+Enter, the system's, pressed the button"},
        {Space,       Held::kNothing, 0,  1, "Space on the button ignored"},
        {Space,       Held::kNothing, 20, 1, "a held Space calculated on every repeat"},
        {Space,       Held::kShift,   0,  1, "Shift+Space ignored"},
    };
    // clang-format on
    // Alt+Space opens the window's menu on Windows, which a test cannot close: not pressed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        window->Focus(Control::Button1, FocusWay::Program);
        const int before = window->Calculations();
        window->HoldKey(c.key, c.held, c.repeats);
        EXPECT_EQ(window->Calculations() - before, c.calculations);
        EXPECT_EQ(window->Focused(), Control::Button1);
    }
}

TEST_P(CalculatorWindowTest, DrawsItsMarkAndAReadOnlyBoxLikeTheOtherBoxes) {
    // The native read-only result box was grey, the Qt ones white; the control pictures that
    // marked a control character were empty boxes in Tahoma.
    ICalculatorView& view = window->View();
    view.SetCalcResultReadOnly(true);
    view.SetCalcResult(u"");
    view.SetFirstOperand(u"");
    window->Focus(Control::Button1, FocusWay::Program);
    const Picture editable = window->PictureOf(Control::EditFirstOp);
    const Picture readOnly = window->PictureOf(Control::EditResult);
    ASSERT_EQ(readOnly.width, editable.width);
    ASSERT_EQ(readOnly.height, editable.height);
    const int x = editable.width / 2, y = editable.height / 2;
    EXPECT_EQ(readOnly.At(x, y), editable.At(x, y)) << "the read-only box is drawn otherwise";

    view.SetFirstOperand(u"\u00A4");
    const Picture mark = window->PictureOf(Control::EditFirstOp);
    // A character of no font at all: what the box draws for one it has no glyph of.
    view.SetFirstOperand(u"\U0010FFFD");
    const Picture missing = window->PictureOf(Control::EditFirstOp);
    EXPECT_NE(mark, editable) << "the mark is not drawn";
    EXPECT_NE(mark, missing) << "the mark is drawn as a missing glyph";
}

} // namespace

} // namespace calvaro::window
