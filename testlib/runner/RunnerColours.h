#pragma once

#include "testlib/testkit/TestOutcome.h"

namespace calvaro::runner {

// The colours the runner windows show a result in, written once for every view.
struct TColour {
    unsigned char red = 0;
    unsigned char green = 0;
    unsigned char blue = 0;

    bool operator==(const TColour&) const = default;
};

// The progress bar's fill. Both light enough for the bar's black text to keep a contrast of
// at least 4.5:1 (4.95:1 on the green, 5.5:1 on the red).
inline constexpr TColour kPassedColour{0x2e, 0x8b, 0x57};
inline constexpr TColour kFailedColour{0xe7, 0x4c, 0x3c};
// A test that runs, was skipped or was not run.
inline constexpr TColour kPendingColour{0xa0, 0xa0, 0xa4};

// A test's result in the tree.
constexpr TColour StatusColour(testkit::TTestOutcome::Status status) {
    switch (status) {
    case testkit::TTestOutcome::Status::Passed:
        return kPassedColour;
    case testkit::TTestOutcome::Status::Failed:
    case testkit::TTestOutcome::Status::Error:
        return kFailedColour;
    case testkit::TTestOutcome::Status::Skipped:
        break;
    }
    return kPendingColour;
}

} // namespace calvaro::runner
