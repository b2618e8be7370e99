#pragma once

#include <QIcon>

namespace calvaro {

// The programs' window icon, from the 32 x 32 pixels that the build compiles into each program
// (calvaro_use_window_icon): no image decoder, nor the search for its plug-ins, runs at start.
// An empty icon if the program carries none.
QIcon WindowIcon();

} // namespace calvaro
