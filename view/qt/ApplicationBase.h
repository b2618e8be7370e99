#pragma once

#include <QEvent>
#include <QObject>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace calvaro {

// What the application objects of every Qt view share: they own the windows made through
// them, the first being the main one, show it and run the event loop, and show a failure that
// escapes an event handler in a message box instead of letting it unwind through Qt.
// QtApplication is QApplication or QGuiApplication; Derived gives
//   static void ShowException(std::exception_ptr failure);
// which shows the failure's message and returns once the user has answered.
template <class Derived, class QtApplication> class TApplicationBase : public QtApplication {
public:
    // argc must outlive the application object, as Qt requires.
    TApplicationBase(int& argc, char** argv)
        : QtApplication(argc, argv) {}
    // The windows go before the application object's own teardown.
    ~TApplicationBase() override { DestroyForms(); }

    // Makes a window owned by this object until it is destroyed; the first is the main one.
    template <class Form, class... Args> Form* CreateForm(Args&&... args) {
        auto form = std::make_unique<Form>(std::forward<Args>(args)...);
        Form* result = form.get();
        if (forms_.empty()) {
            showMain_ = [](QObject& main) {
                // A widget is its own window; a Qt Quick form has one.
                if constexpr (requires { static_cast<Form&>(main).Window()->show(); })
                    static_cast<Form&>(main).Window()->show();
                else
                    static_cast<Form&>(main).show();
            };
        }
        forms_.push_back(std::move(form));
        return result;
    }

    // Lets a view start the work behind a window of class Form that can go on beside the
    // program's own start, before the window is made with CreateForm. Nothing to do here.
    template <class Form> void PrepareForm() {}

    // Shows the main window and dispatches events until it is closed.
    int Run() {
        if (!forms_.empty())
            showMain_(*forms_.front());
        return QtApplication::exec();
    }

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QtApplication::notify(receiver, event);
        } catch (...) {
            Derived::ShowException(std::current_exception());
            return true;
        }
    }

    // Runs an event handler's work; a failure that escapes it is shown, and the program goes
    // on. Qt code must not be unwound, so handlers called from Qt's signals go through this.
    template <class Handler> static void Guarded(Handler&& handler) {
        try {
            std::forward<Handler>(handler)();
        } catch (...) {
            Derived::ShowException(std::current_exception());
        }
    }

protected:
    // For a derived object whose own members the windows need until they are gone.
    void DestroyForms() {
        while (!forms_.empty())
            forms_.pop_back();
    }

private:
    std::vector<std::unique_ptr<QObject>> forms_;
    void (*showMain_)(QObject& main) = nullptr;
};

} // namespace calvaro
