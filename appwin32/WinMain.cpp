// The calculator program on Windows: one native window, exit code 0 when it is closed.
#include "view/win32/CalculatorViewU.h"
#include "view/win32/CalvaroApplication.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*arguments, ignored*/,
                    int /*show: the application shows the window as the starter says*/) {
    calvaro::win32::TCalvaroApplication application(instance);
    // The window carries the taskbar button itself; its creation makes the adapters and the
    // presenter, which fills it.
    application.CreateForm<calvaro::win32::TfrmCalculatorView>();
    application.Run();
    return 0;
}
