/*
 * Converts the runner's plain colour values to Qt colours for test results and the progress bar,
 * so the shades themselves are set in the runner.
 */
#include "testlib/runnerwindow/RunnerColors.h"

#include "testlib/runner/RunnerColours.h"

namespace calvaro::testkit {

namespace {

QColor Colour(runner::TColour colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

} // namespace

QColor StatusColor(TTestOutcome::Status status) {
    return Colour(runner::StatusColour(status));
}

QColor PendingColor() {
    return Colour(runner::kPendingColour);
}

// The colour's name has the form #rrggbb, so red 255 with no green or blue becomes #ff0000.
QString ProgressBarStyle(bool failed) {
    return QStringLiteral("QProgressBar { color: black; selection-color: black; }"
                          " QProgressBar::chunk { background-color: %1; }")
        .arg(Colour(failed ? runner::kFailedColour : runner::kPassedColour).name());
}

} // namespace calvaro::testkit
