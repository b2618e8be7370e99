/*
 * Turns the runner's colour values into Qt's: a QColor, and a progress bar style sheet with the
 * fill written as "#rrggbb".
 */
#include "testlib/runnerwindow/RunnerColors.h"

namespace calvaro::testkit {

QColor ToQColor(runner::TColour colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

QString ProgressBarStyle(runner::TColour fill) {
    return QStringLiteral("QProgressBar { color: black; selection-color: black; }"
                          " QProgressBar::chunk { background-color: %1; }")
        .arg(ToQColor(fill).name());
}

} // namespace calvaro::testkit
