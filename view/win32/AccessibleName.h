#pragma once

#include <span>
#include <string>
#include <windows.h>

namespace calvaro::win32 {

// The name a screen reader reads for a control through MSAA (nullptr: the control's text
// as it is when asked, its mnemonic marker left out), and whether its description is its
// text, for a line whose text is news (a status line).
struct TAccessibleName {
    int controlId;
    const wchar_t* name;
    bool textIsDescription = false;
};

// Gives the window's controls their names, and the roles of their kinds, until each is
// destroyed. The system names an EDIT after nothing and a drop-down list after its chosen
// item; under Wine every control but an EDIT has the role of a bare client area.
void SetAccessibleNames(HWND window, std::span<const TAccessibleName> names);

} // namespace calvaro::win32
