#pragma once

#include "testlib/testkit/TestOutcome.h"

#include <QColor>
#include <QString>

namespace calvaro::testkit {

// The colour a test's result is written in, and that of a test that runs or was not run.
QColor StatusColor(TTestOutcome::Status status);
QColor PendingColor();

// The progress bar's style sheet: green while every test passes, red from the first failure.
QString ProgressBarStyle(bool failed);

} // namespace calvaro::testkit
