#pragma once

#include "view/common/DisplayCheck.h"
#include "view/common/TahomaFont.h"
#include "view/common/WindowIcon.h"

#include <QGuiApplication>
#include <QString>

// Benchmark builds define it to stamp the time of each step of the start.
#ifndef CALVARO_STARTUP_STEP
#define CALVARO_STARTUP_STEP(name)
#endif

namespace calvaro {

// The calculator program of a view, from the start of the process to its end: the window of
// class Form, made through the view's Application, shown until it is closed; exit code 0 then,
// 1 when there is no display to show it on.
template <class Application, class Form>
int RunCalculatorProgram(const char* program, char** argv) {
    // Without a display Qt would abort; the program says what is missing and ends instead.
    if (!CheckDisplay(program))
        return 1;
    // The program takes no arguments, and Qt must not read any either: it sees the program
    // name alone. qtArgc lives as long as the application object, as Qt requires.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    CALVARO_STARTUP_STEP("display check");
    Application application(qtArgc, qtArgv);
    DisplayOpened();
    CALVARO_STARTUP_STEP("application object");
    QGuiApplication::setWindowIcon(WindowIcon());
    CALVARO_STARTUP_STEP("window icon");
    // Ties the window to the desktop entry, whose StartupWMClass is the program's name.
    QGuiApplication::setDesktopFileName(QStringLiteral(CALVARO_DESKTOP_ID));
    RegisterTahoma();
    CALVARO_STARTUP_STEP("Tahoma");

    // The window carries the taskbar entry itself; its creation makes the adapters and the
    // presenter, which fills it.
    application.template CreateForm<Form>();
    CALVARO_STARTUP_STEP("window, adapters and presenter");
    application.Run();
    return 0;
}

} // namespace calvaro
