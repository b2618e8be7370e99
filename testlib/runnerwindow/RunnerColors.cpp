#include "testlib/runnerwindow/RunnerColors.h"

namespace calvaro::testkit {

namespace {

// Both light enough for the bar's black text to keep a contrast of at least 4.5:1 (4.95:1
// on the green, 5.5:1 on the red).
const QColor kPassedColor(0x2e, 0x8b, 0x57);
const QColor kFailedColor(0xe7, 0x4c, 0x3c);

} // namespace

QColor StatusColor(TTestOutcome::Status status) {
    switch (status) {
    case TTestOutcome::Status::Passed:
        return kPassedColor;
    case TTestOutcome::Status::Failed:
    case TTestOutcome::Status::Error:
        return kFailedColor;
    case TTestOutcome::Status::Skipped:
        break;
    }
    return QColor(Qt::gray);
}

QString ProgressBarStyle(bool failed) {
    return QStringLiteral("QProgressBar { color: black; selection-color: black; }"
                          " QProgressBar::chunk { background-color: %1; }")
        .arg((failed ? kFailedColor : kPassedColor).name());
}

} // namespace calvaro::testkit
