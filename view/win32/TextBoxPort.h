#pragma once

#include "view/rules/TextBoxRule.h"
#include "view/win32/ControlPort.h"

#include <string>
#include <vector>
#include <windows.h>

namespace calvaro::win32 {

// Writes a text the program shows into an EDIT: exactly as given; its port shows it from its
// first character and renews its tool tip, by the text box rule.
void ShowText(HWND box, const std::u16string& text);

// Whether the box shows the whole of its text at once: the text and the one-pixel cursor
// within the box's formatting rectangle, in the box's own font.
bool ShowsItsWholeText(HWND box);

// The tool tips of a window's text boxes: a box whose text is too wide for it shows the whole
// text as its tool tip; a box whose text fits shows none. The tool tip window is the
// window's own: made for the first tip, destroyed by the system with the window.
class TTextBoxTips {
public:
    explicit TTextBoxTips(HWND window);

    void Add(HWND box);
    // The tip for the box's text as it is now.
    void Update(HWND box);
    // The font of the tips, to be kept by the caller while they use it.
    void SetFont(HFONT font);
    // The window is being destroyed, and its tool tip window with it: no tip is made any more.
    void WindowGone() noexcept;
    // The tool tip window, once a box has had a tip.
    HWND Handle() const noexcept { return tips_; }

private:
    void AddTool(HWND box);

    HWND window_;
    std::vector<HWND> boxes_;
    HFONT font_ = nullptr;
    HWND tips_ = nullptr;
    bool gone_ = false;
};

// Turns an EDIT's messages into the text box rule of every window (TTextBoxRule) and the
// rule's outcomes into the box: its focus, the program's writes, a paste and an assistive
// tool's text.
class TTextBoxPort final : public TControlPort {
public:
    TTextBoxPort(HWND box, TTextBoxTips& tips);

    HWND Box() const noexcept { return Control(); }
    // Gives the box the focus as its window is activated.
    void FocusWithWindow();

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Apply(const BoxOutcome& outcome);

    TTextBoxTips& tips_;
    TTextBoxRule rule_;
    bool clicked_ = false;
    bool withWindow_ = false;
};

} // namespace calvaro::win32
