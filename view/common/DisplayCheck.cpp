#include "view/common/DisplayCheck.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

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

} // namespace

bool CheckDisplay(const char* program) {
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    // Unset, Qt takes X11 or Wayland as the session has them.
    const QByteArrayList candidates =
        chosen.isEmpty() ? QByteArrayList{"xcb", "wayland"} : chosen.split(';');
    for (const QByteArray& platform : candidates)
        if (CanOpen(platform))
            return true;
    std::fprintf(stderr,
                 "%s: no display to show its window on: start it from a desktop session, or set "
                 "DISPLAY (X11) or WAYLAND_DISPLAY to a running display server "
                 "(without one: xvfb-run %s)\n",
                 program, program);
    return false;
}

} // namespace calvaro
