/*
 * Sets up the window class a form's windows are created from, doing nothing when the name is
 * already known and throwing when the system refuses the registration.
 */
#include "view/win32/FormWindow.h"

#include <stdexcept>

namespace calvaro::win32 {

void RegisterFormClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure) {
    WNDCLASSEXW known{};
    known.cbSize = sizeof known;
    // A class found under this name stays as it is: a later call with another procedure returns
    // here and changes nothing.
    if (GetClassInfoExW(instance, name, &known))
        return;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    // The program's icon; shared: the system frees it with the program.
    windowClass.hIcon = static_cast<HICON>(
        LoadImageW(instance, L"MAINICON", IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON,
                                                        GetSystemMetrics(SM_CXSMICON),
                                                        GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A system colour is passed as its index plus one, so that index 0 differs from a null brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = name;
    if (!RegisterClassExW(&windowClass))
        throw std::runtime_error("cannot register a window class");
}

} // namespace calvaro::win32
