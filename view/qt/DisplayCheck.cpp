#include "view/qt/DisplayCheck.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace calvaro {

namespace {

bool IsSet(const char* variable) {
    return !qEnvironmentVariableIsEmpty(variable);
}

// The platforms that show windows on a display server, which must answer.
bool NeedsDisplayServer(const QByteArray& platform) {
    const QByteArray name = platform.split(':').front().trimmed();
    return name == "xcb" || name.startsWith("wayland");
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
QByteArrayList g_candidates;
QtMessageHandler g_previous = nullptr;
bool g_watching = false;
std::vector<HeldMessage> g_held;

// Qt's own reason for giving up on its platform, in one line: what its plug-in loader said,
// then its fatal message, which lists the plug-ins there are.
QString QtReason(const QString& fatal) {
    QStringList parts;
    for (const HeldMessage& message : g_held)
        if (message.category.starts_with("qt.qpa"))
            parts << message.text;
    parts << fatal;
    return parts.join(QStringLiteral("; ")).simplified();
}

void WatchStart(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // One line, no abort. A display platform fails for want of an answer from its
        // server; any other the user named is one Qt has not, or cannot start.
        if (std::all_of(g_candidates.begin(), g_candidates.end(), NeedsDisplayServer)) {
            SayNoDisplay(g_program, " (the display named does not answer)");
        } else {
            std::fprintf(stderr,
                         "%s: Qt cannot start the platform plug-in \"%s\" that QT_QPA_PLATFORM "
                         "names: %s\n",
                         g_program, qgetenv("QT_QPA_PLATFORM").constData(),
                         qPrintable(QtReason(text)));
        }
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
    g_candidates.clear();
}

bool CheckDisplay(const char* program) {
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    // Unset, Qt takes X11 or Wayland as the session has them.
    const QByteArrayList candidates =
        chosen.isEmpty() ? QByteArrayList{"xcb", "wayland"} : chosen.split(';');
    for (const QByteArray& platform : candidates) {
        if (CanOpen(platform)) {
            g_program = program;
            g_candidates = candidates;
            g_watching = true;
            g_previous = qInstallMessageHandler(WatchStart);
            return true;
        }
    }
    SayNoDisplay(program, "");
    return false;
}

} // namespace calvaro
