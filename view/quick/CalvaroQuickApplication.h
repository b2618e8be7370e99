#pragma once

#include <QGuiApplication>
#include <QQmlEngine>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

class QQuickWindow;

namespace calvaro::quick {

// The application object of the Qt Quick program: owns the QML engine and the windows made
// with it, runs the event loop, and shows a failure that escapes an event handler in a message
// box instead of letting it unwind through Qt.
class TCalvaroQuickApplication : public QGuiApplication {
    Q_OBJECT

public:
    // argc must outlive the application object, as QGuiApplication requires.
    TCalvaroQuickApplication(int& argc, char** argv);
    ~TCalvaroQuickApplication() override;

    QQmlEngine& Engine() { return *engine_; }

    // Makes a window over this object's engine, owned by this object until it is destroyed;
    // the first is the main one.
    template <class Form> Form* CreateForm() {
        auto form = std::make_unique<Form>(*engine_);
        Form* result = form.get();
        if (forms_.empty())
            mainWindow_ = result->Window();
        forms_.push_back(std::move(form));
        return result;
    }

    // Shows the main window and dispatches events until it is closed.
    int Run();

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the failure's message in a message box and waits for it to be answered; the
    // program goes on.
    static void ShowException(std::exception_ptr failure);

private:
    std::unique_ptr<QQmlEngine> engine_;
    std::vector<std::unique_ptr<QObject>> forms_;
    QQuickWindow* mainWindow_ = nullptr;
};

} // namespace calvaro::quick
