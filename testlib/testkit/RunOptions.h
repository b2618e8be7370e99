#pragma once

namespace calvaro::testkit {

// The options of a run that the runners set and the tests consult.
class TRunOptions {
public:
    // When on, a test that ends without having executed a check fails.
    static bool FailsOnNoChecksExecuted() noexcept;
    static void SetFailsOnNoChecksExecuted(bool on) noexcept;
};

} // namespace calvaro::testkit
