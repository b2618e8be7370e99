// The window tests' main: each test program makes its windows on a desktop of its own, so that
// programs run at the same time do not take the focus and the activation from one another.
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <windows.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const std::wstring name = L"calvaro-window-tests-" + std::to_wstring(GetCurrentProcessId());
    HDESK desktop = CreateDesktopW(name.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    if (desktop == nullptr || !SetThreadDesktop(desktop)) {
        std::fprintf(stderr, "cannot make a desktop of the tests' own: error %lu\n",
                     GetLastError());
        return 2;
    }
    const int failed = RUN_ALL_TESTS();
    CloseDesktop(desktop);
    return failed;
}
