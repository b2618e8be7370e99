#pragma once

#include <QApplication>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace calvaro::widgets {

// The application object: owns the main window, runs the event loop, and shows a failure
// that escapes an event handler in a message box instead of letting it unwind through Qt.
class TCalvaroApplication : public QApplication {
    Q_OBJECT

public:
    // argc must outlive the application object, as QApplication requires.
    TCalvaroApplication(int& argc, char** argv);
    ~TCalvaroApplication() override;

    // Makes a window owned by this object until it is destroyed; the first is the main one.
    template <class Form, class... Args> Form* CreateForm(Args&&... args) {
        auto form = std::make_unique<Form>(std::forward<Args>(args)...);
        Form* result = form.get();
        forms_.push_back(std::move(form));
        return result;
    }

    // Shows the main window and dispatches events until it is closed.
    int Run();

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the failure's message in a message box; the program goes on.
    static void ShowException(std::exception_ptr failure);

private:
    std::vector<std::unique_ptr<QWidget>> forms_;
};

} // namespace calvaro::widgets
