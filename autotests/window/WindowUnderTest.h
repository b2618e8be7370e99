#pragma once

#include "logic/CalculatorViewIntfU.h"
#include "logic/GUIControlsIntf.h"
#include "rtl/IntfPtr.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace calvaro::window {

// The calculator window's controls, by the names its description gives them.
enum class Control {
    EditFirstOp,
    ComboOperators,
    EditSecondOp,
    Label2,
    EditResult,
    Button1,
    EditError,
};

constexpr const char* NameOf(Control control) {
    switch (control) {
    case Control::EditFirstOp:
        return "EditFirstOp";
    case Control::ComboOperators:
        return "ComboOperators";
    case Control::EditSecondOp:
        return "EditSecondOp";
    case Control::Label2:
        return "Label2";
    case Control::EditResult:
        return "EditResult";
    case Control::Button1:
        return "Button1";
    case Control::EditError:
        return "EditError";
    }
    return "?";
}

inline std::ostream& operator<<(std::ostream& out, Control control) {
    return out << NameOf(control);
}

// In pixels, from the top left corner of the window's client area.
struct Rect {
    int left;
    int top;
    int width;
    int height;
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Size {
    int width;
    int height;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Font {
    std::u16string family;
    int pixelSize; // the character height
    bool bold;
    friend bool operator==(const Font&, const Font&) = default;
};

// The keys a test presses on the control that has the focus.
enum class Key {
    Tab,
    Backtab,     // Shift+Tab
    Return,      // the main keyboard's Enter
    KeypadEnter, // the number pad's
    Escape,
    Space,
    Left,
    End,
};

// The keys held down with a key, or together.
struct Held {
    static constexpr unsigned kNothing = 0;
    static constexpr unsigned kShift = 1;
    static constexpr unsigned kControl = 2;
    static constexpr unsigned kAlt = 4;
};

// A control as the screen shows it: its pixels, 0xRRGGBB, row by row from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
    friend bool operator==(const Picture&, const Picture&) = default;
};

// The ways a control gains the focus other than by a click.
enum class FocusWay {
    Tab,              // from the control before it in the tab order
    Backtab,          // from the control after it
    WindowActivation, // the window becomes active with the focus on it
    Shortcut,
    Program, // the program gives it the focus
};

// One calculator window of one view, shown and active, as a user and the screen see it. Texts
// are the view's own, exactly; every wait inside is bounded.
class WindowUnderTest {
public:
    virtual ~WindowUnderTest() = default;

    // The window as its presenter sees it.
    virtual ICalculatorView& View() = 0;

    // -- The window ---------------------------------------------------------------------------
    virtual std::u16string Title() = 0;
    virtual Size ClientSize() = 0;
    virtual bool IsResizable() = 0; // by the user
    virtual bool HasMinimizeButton() = 0;
    virtual bool HasMaximizeButton() = 0;
    virtual bool IsShown() = 0;
    // The controls in its client area, whatever their names.
    virtual int ControlCount() = 0;

    // -- Its controls -------------------------------------------------------------------------
    virtual std::string ClassName(Control control) = 0;
    // Whether the control is of the class or one derived from it.
    virtual bool IsA(Control control, const char* className) = 0;
    virtual Rect Geometry(Control control) = 0;
    virtual bool IsVisible(Control control) = 0;
    virtual bool IsReadOnly(Control control) = 0;
    virtual Font FontOf(Control control) = 0;
    // A box's text, a caption, or the list's chosen item.
    virtual std::u16string Text(Control control) = 0;
    // The tool tip as its reader sees it: its text once any markup is rendered; empty when it
    // has none.
    virtual std::u16string ToolTip(Control control) = 0;
    virtual std::vector<std::u16string> Items(Control list) = 0;
    virtual int ChosenItem(Control list) = 0;
    // The height in pixels of each item as the opened drop-down shows it; closes it again.
    virtual std::vector<int> DropDownItemHeights(Control list) = 0;
    virtual std::u16string SelectedText(Control box) = 0;
    virtual int CursorPosition(Control box) = 0;
    // Where the box draws its first character, in pixels from the left of its text area:
    // negative when the text is scrolled and its start is out of sight. The area is the box's
    // own from its left edge, or from inside its frame and margins where the view's box keeps
    // them apart from it (a native one's margins are wider than a Qt box's whole frame).
    virtual int FirstCharacterLeft(Control box) = 0;
    // The control as it is drawn now.
    virtual Picture PictureOf(Control control) = 0;
    // Which control has the focus; nothing when none of them has.
    virtual std::optional<Control> Focused() = 0;

    // The length of the longest text that the tests write into a box: a megabyte, or less for
    // a box that lays out its line in a time growing with the square of its length (Wine's
    // native one takes minutes for a quarter of a megabyte). Always more than the 32767
    // characters that a box keeps unless told otherwise.
    virtual std::size_t LongText() { return std::size_t{1} << 20; }

    // -- What a user does ---------------------------------------------------------------------
    virtual void Focus(Control control, FocusWay way) = 0;
    // A click of the left mouse button in the middle of the control.
    virtual void Click(Control control) = 0;
    virtual void PressKey(Key key) = 0;
    // Presses the key on the focused control with the modifiers held, keeps it down for as
    // many of the keyboard's repeats, and releases it.
    virtual void HoldKey(Key key, unsigned modifiers, int repeats) = 0;
    // Types the text, key by key, into the control that has the focus.
    virtual void Keys(const std::u16string& text) = 0;
    // Gives the box the focus, selects everything in it and types the text over it, key by key.
    virtual void Type(Control box, const std::u16string& text) = 0;
    // Gives the box the focus, selects everything in it and pastes the text over it.
    virtual void Paste(Control box, const std::u16string& text) = 0;
    // Sets the box's whole text as an assistive tool does, through the box's own interface
    // for those tools (on Windows, as another program sets a window's text).
    virtual void SetByAssistiveTool(Control box, const std::u16string& text) = 0;
    // Picks the item at the position, as a user's choice in the list would.
    virtual void Choose(Control list, int index) = 0;
    // The window loses its activation to another window and gets it back.
    virtual void LeaveAndReturn() = 0;

    // -- The calculations ---------------------------------------------------------------------
    // How many calculations the window has asked of its presenter since it was shown.
    virtual int Calculations() = 0;
    // From now on each calculation fails with a std::runtime_error of this message, which
    // escapes the click; nullptr: calculations work again.
    virtual void FailCalculationsWith(const char* message) = 0;
    // Runs the action and answers every message box shown meanwhile, giving their texts.
    virtual std::vector<std::u16string>
    AnswerMessageBoxesWhile(const std::function<void()>& action) = 0;
};

// A view's calculator window for the tests of every view: counts the calculations, each of
// which asks for the operator list exactly once, and fails them on demand. The presenter's
// preparation in the base's constructor is not counted.
template <class View> class CountingView : public View {
public:
    using View::View;

    rtl::IntfPtr<IGUISelectableList> GetOperator() override {
        ++calculations;
        if (failWith != nullptr)
            throw std::runtime_error(failWith);
        return View::GetOperator();
    }

    int calculations = 0;
    const char* failWith = nullptr;
};

} // namespace calvaro::window
