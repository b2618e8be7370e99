#pragma once

#include "view/win32/Handles.h"

#include <string>
#include <vector>
#include <windows.h>

namespace calvaro::win32 {

// Writes a text the program shows into an EDIT: the box displays it from its first character,
// with the cursor there, whatever was shown before.
void ShowText(HWND box, const std::u16string& text);

// Whether the box shows the whole of its text at once: the text and the one-pixel cursor
// within the box's formatting rectangle, in the box's own font.
bool ShowsItsWholeText(HWND box);

// Makes an EDIT select its whole text whenever it gains the focus other than by a click or
// the return to its window, so that typing replaces it: from the end back to the start, so
// that the cursor, and with it the view, stays on the first character. Left for another
// control of its window, it shows its text from the first character again. A pasted text
// shows its control characters as their pictures, line breaks included.
class TFocusSelection {
public:
    explicit TFocusSelection(HWND box);
    TFocusSelection(const TFocusSelection&) = delete;
    TFocusSelection& operator=(const TFocusSelection&) = delete;
    ~TFocusSelection();

    HWND Box() const noexcept { return box_; }
    // Gives the box the focus as its window comes back: the box is found as it was left.
    void RestoreFocus();

private:
    static LRESULT CALLBACK BoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR id, DWORD_PTR self);

    HWND box_;
    bool clicked_ = false;
    bool restoring_ = false;
};

// The tool tips of a window's text boxes: a box whose text is too wide for it shows the whole
// text as its tool tip; a box whose text fits shows none.
class TTextBoxTips {
public:
    explicit TTextBoxTips(HWND window);

    void Add(HWND box);
    // After the box's text changed.
    void Update(HWND box);
    // The tool tip window, once a box has had a tip.
    HWND Handle() const noexcept { return tips_.get(); }

private:
    void AddTool(HWND box);

    HWND window_;
    std::vector<HWND> boxes_;
    UniqueWindow tips_;
};

} // namespace calvaro::win32
