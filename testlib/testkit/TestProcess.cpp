/*
 * Keeps the runner's record of a child: a failed start counts as ended, and output is cut to its
 * tail.
 */
#include "testlib/testkit/TestProcess.h"

namespace calvaro::testkit {

namespace {

constexpr std::size_t kOutputKept = std::size_t{64} * 1024;

} // namespace

void TTestProcess::NotStarted(std::string why) {
    end_.kind = TChildEnd::Kind::NotStarted;
    end_.description = std::move(why);
    ended_ = true;
}

void TTestProcess::KeepOutput(std::string_view bytes) {
    output_ += bytes;
    // Drops the oldest bytes, so at most 65536 remain.
    if (output_.size() > kOutputKept)
        output_.erase(0, output_.size() - kOutputKept);
}

} // namespace calvaro::testkit
