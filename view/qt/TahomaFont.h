#pragma once

namespace calvaro {

// Makes Debian's Tahoma-compatible font known to the application when the system has no
// Tahoma of its own. Needs the application object.
void RegisterTahoma();

} // namespace calvaro
