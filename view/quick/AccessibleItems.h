#pragma once

namespace calvaro::quick {

// Makes the window's static texts report that they take no focus, and gives its text boxes an
// editable-text interface on the accessibility bus, which Qt 6.4's own interfaces for Qt Quick
// items lack. Once per process; later calls do nothing.
void InstallAccessibleItems();

} // namespace calvaro::quick
