#pragma once

#include <QMetaObject>

namespace calvaro::testkit {

// Makes the top-level windows of the class report themselves to assistive tools as a frame
// (QAccessible::Window), as main windows and dialogs do; a plain widget that is a window
// reports a filler otherwise. Call before the first window of the class is shown.
void ReportAsFrame(const QMetaObject& windowClass);

} // namespace calvaro::testkit
