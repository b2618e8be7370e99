#pragma once

#include "view/qt/DisplayCheck.h"
#include "view/qt/TahomaFont.h"
#include "view/qt/WindowIcon.h"

#include <QGuiApplication>
#include <QString>

namespace calvaro {

// What a program does between the steps of its start: nothing. The start-up breakdown's test
// builds of the programs pass steps that note the time of each (bench/startup).
struct TNoStartupSteps {
    static void Step(const char* /*name*/) {}
};

// The calculator program of a view, from the start of the process to its end: the window of
// class Form, made through the view's Application, shown until it is closed; exit code 0 then,
// 1 when there is no display to show it on.
template <class Application, class Form, class Steps = TNoStartupSteps>
int RunCalculatorProgram(const char* program, char** argv) {
    // Without a display Qt would abort; the program says what is missing and ends instead.
    if (!CheckDisplay(program))
        return 1;
    // The program takes no arguments, and Qt must not read any either: it sees the program
    // name alone. qtArgc lives as long as the application object, as Qt requires.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    Steps::Step("display check");
    Application application(qtArgc, qtArgv);
    DisplayOpened();
    Steps::Step("application object");
    application.template PrepareForm<Form>();
    Steps::Step("window prepared");
    QGuiApplication::setWindowIcon(WindowIcon());
    Steps::Step("window icon");
    // Ties the window to the desktop entry, whose StartupWMClass is the program's name.
    QGuiApplication::setDesktopFileName(QStringLiteral(CALVARO_DESKTOP_ID));
    RegisterTahoma();
    Steps::Step("Tahoma");

    // The window carries the taskbar entry itself; its creation makes the adapters and the
    // presenter, which fills it.
    application.template CreateForm<Form>();
    Steps::Step("window, adapters and presenter");
    application.Run();
    return 0;
}

} // namespace calvaro
