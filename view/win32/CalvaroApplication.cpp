#include "view/win32/CalvaroApplication.h"

#include "view/rules/ExceptionMessage.h"
#include "view/win32/WideText.h"

#include <commctrl.h>

namespace calvaro::win32 {

TCalvaroApplication::TCalvaroApplication(HINSTANCE instance)
    : instance_(instance) {
    // The tool tips' class; the other controls are the system's own.
    INITCOMMONCONTROLSEX classes{};
    classes.dwSize = sizeof classes;
    classes.dwICC = ICC_WIN95_CLASSES;
    InitCommonControlsEx(&classes);
}

// The windows go before the application object: the last one first.
TCalvaroApplication::~TCalvaroApplication() {
    while (!forms_.empty())
        forms_.pop_back();
}

void TCalvaroApplication::Run() {
    if (forms_.empty())
        return;
    const HWND main = forms_.front()->Handle();
    ShowWindow(main, SW_SHOWDEFAULT);
    UpdateWindow(main);
    MSG message;
    // The main window posts the quit message as it is destroyed.
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        Dispatch(main, message);
}

void TCalvaroApplication::Dispatch(HWND main, MSG& message) {
    if (IsWindow(main) && IsDialogMessageW(main, &message))
        return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

void TCalvaroApplication::ShowException(std::exception_ptr failure) {
    // The caption is the program's name, as the taskbar knows it.
    wchar_t path[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring name = path;
    name = name.substr(name.find_last_of(L"\\/") + 1);
    name = name.substr(0, name.rfind(L'.'));
    MessageBoxW(GetActiveWindow(), ToWide(ExceptionMessage(std::move(failure))).c_str(),
                name.c_str(), MB_OK | MB_ICONERROR);
}

} // namespace calvaro::win32
