#pragma once

#include <exception>
#include <memory>
#include <utility>
#include <vector>
#include <windows.h>

namespace calvaro::win32 {

// What the application object needs of a window it owns.
class TWindowBase {
public:
    virtual ~TWindowBase() = default;
    virtual HWND Handle() const noexcept = 0;
};

// The application object: owns the windows, runs the message loop with the dialog keys
// (Tab, Shift+Tab, Enter, Escape), and shows a failure that escapes an event handler in a
// message box.
class TCalvaroApplication {
public:
    explicit TCalvaroApplication(HINSTANCE instance);
    TCalvaroApplication(const TCalvaroApplication&) = delete;
    TCalvaroApplication& operator=(const TCalvaroApplication&) = delete;
    ~TCalvaroApplication();

    // Makes a window owned by this object until it is destroyed; the first is the main one,
    // which carries the taskbar button.
    template <class Form> Form& CreateForm() {
        auto form = std::make_unique<Form>(instance_);
        Form& result = *form;
        forms_.push_back(std::move(form));
        return result;
    }

    // Shows the main window and dispatches messages until it is closed.
    void Run();
    // Dispatches one message as Run does: the main window's dialog keys first.
    static void Dispatch(HWND main, MSG& message);

    // Shows the failure's message in a message box over the active window; the program goes on.
    static void ShowException(std::exception_ptr failure);

private:
    HINSTANCE instance_;
    std::vector<std::unique_ptr<TWindowBase>> forms_;
};

} // namespace calvaro::win32
