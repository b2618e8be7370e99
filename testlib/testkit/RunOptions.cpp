/*
 * Holds one process-wide switch, off until SetFailsOnNoChecksExecuted turns it on, which
 * FailIfNoChecksExecuted reads after a test's method.
 */
#include "testlib/testkit/RunOptions.h"

namespace calvaro::testkit {

namespace {
bool failsOnNoChecksExecuted = false;
} // namespace

bool TRunOptions::FailsOnNoChecksExecuted() noexcept {
    return failsOnNoChecksExecuted;
}

void TRunOptions::SetFailsOnNoChecksExecuted(bool on) noexcept {
    failsOnNoChecksExecuted = on;
}

} // namespace calvaro::testkit
