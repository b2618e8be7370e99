#include "view/common/DisplayCheck.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QDir>
#include <QFileInfo>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace calvaro {

namespace {

bool IsSet(const char* variable) {
    return !qEnvironmentVariableIsEmpty(variable);
}

// Whether one of Qt's platforms, as QT_QPA_PLATFORM names it ("xcb", "wayland-egl",
// "offscreen:fontengine=freetype"), has what it needs to open.
bool CanOpen(const QByteArray& platform) {
    const QByteArray name = platform.split(':').front().trimmed();
    if (name == "xcb")
        return IsSet("DISPLAY");
    if (name.startsWith("wayland")) {
        // Without WAYLAND_DISPLAY the client library tries the compositor's default socket.
        return IsSet("WAYLAND_DISPLAY") ||
               (IsSet("XDG_RUNTIME_DIR") &&
                QFileInfo::exists(QDir(qEnvironmentVariable("XDG_RUNTIME_DIR"))
                                      .filePath(QStringLiteral("wayland-0"))));
    }
    // offscreen, minimal, vnc, eglfs, linuxfb... need no display server; Qt judges them.
    return true;
}

void SayNoDisplay(const char* program, const char* reason) {
    std::fprintf(stderr,
                 "%s: no display to show its window on%s: start it from a desktop session, or "
                 "set DISPLAY (X11) or WAYLAND_DISPLAY to a running display server "
                 "(without one: xvfb-run %s)\n",
                 program, reason, program);
}

// The start being watched: Qt's messages until the display is open, and the handler before.
struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};
// One thread makes the application object; nothing else logs before it is made.
const char* g_program = nullptr;
QtMessageHandler g_previous = nullptr;
bool g_watching = false;
std::vector<HeldMessage> g_held;

void WatchStart(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // Qt gives up on its platform only for want of a display: one line, no abort.
        SayNoDisplay(g_program, " (the display named does not answer)");
        std::_Exit(1);
    }
    g_held.push_back({type, context.category ? context.category : "", text});
}

} // namespace

void DisplayOpened() {
    if (!g_watching)
        return;
    g_watching = false;
    qInstallMessageHandler(g_previous);
    for (const HeldMessage& message : g_held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        qt_message_output(message.type, context, message.text);
    }
    std::vector<HeldMessage>().swap(g_held);
}

bool CheckDisplay(const char* program) {
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    // Unset, Qt takes X11 or Wayland as the session has them.
    const QByteArrayList candidates =
        chosen.isEmpty() ? QByteArrayList{"xcb", "wayland"} : chosen.split(';');
    for (const QByteArray& platform : candidates) {
        if (CanOpen(platform)) {
            g_program = program;
            g_watching = true;
            g_previous = qInstallMessageHandler(WatchStart);
            return true;
        }
    }
    SayNoDisplay(program, "");
    return false;
}

} // namespace calvaro
