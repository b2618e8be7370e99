#pragma once

namespace calvaro {

// Registers the test program's suites, once: the service tests, then the presenter tests.
void RegisterTests();

} // namespace calvaro
