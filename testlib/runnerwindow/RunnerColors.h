#pragma once

#include "testlib/runner/RunnerColours.h"

#include <QColor>
#include <QString>

namespace calvaro::testkit {

QColor ToQColor(runner::TColour colour);

// The progress bar's style sheet: its chunk in the fill colour, its text in black.
QString ProgressBarStyle(runner::TColour fill);

} // namespace calvaro::testkit
