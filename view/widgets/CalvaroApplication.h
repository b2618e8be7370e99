#pragma once

#include "view/qt/ApplicationBase.h"

#include <QApplication>
#include <exception>

namespace calvaro::widgets {

// The application object of the widget view: owns the main window, runs the event loop, and
// shows a failure that escapes an event handler in a message box.
class TCalvaroApplication : public TApplicationBase<TCalvaroApplication, QApplication> {
    Q_OBJECT

public:
    using TApplicationBase::TApplicationBase;

    // Shows the failure's message in a message box; the program goes on.
    static void ShowException(std::exception_ptr failure);
};

} // namespace calvaro::widgets
