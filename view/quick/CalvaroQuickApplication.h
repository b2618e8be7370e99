#pragma once

#include "view/qt/ApplicationBase.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow> // complete, for the base to show a form's window
#include <exception>
#include <memory>

namespace calvaro::quick {

// The application object of the Qt Quick program: owns the QML engine and the windows made
// with it, runs the event loop, and shows a failure that escapes an event handler in a message
// box.
class TCalvaroQuickApplication
    : public TApplicationBase<TCalvaroQuickApplication, QGuiApplication> {
    Q_OBJECT

public:
    // argc must outlive the application object, as QGuiApplication requires.
    TCalvaroQuickApplication(int& argc, char** argv);
    ~TCalvaroQuickApplication() override;

    QQmlEngine& Engine() { return *engine_; }

    // Starts loading the description of a window of class Form (Form::Description()) on the
    // engine's loader thread, while this thread goes on with the program's start (the fonts);
    // the window made next with CreateForm takes the loaded description.
    template <class Form> void PrepareForm() {
        preparing_ = std::make_unique<QQmlComponent>(engine_.get(), Form::Description(),
                                                     QQmlComponent::Asynchronous);
    }

    // Makes a window over this object's engine, owned by this object until it is destroyed;
    // the first is the main one.
    template <class Form> Form* CreateForm() {
        Form* form = TApplicationBase::CreateForm<Form>(*engine_);
        preparing_.reset();
        if (mainWindow_ == nullptr)
            mainWindow_ = form->Window();
        return form;
    }

    // Shows the failure's message in a message box and waits for it to be answered; the
    // program goes on.
    static void ShowException(std::exception_ptr failure);

private:
    std::unique_ptr<QQmlEngine> engine_;
    std::unique_ptr<QQmlComponent> preparing_;
    QQuickWindow* mainWindow_ = nullptr;
};

} // namespace calvaro::quick
