#pragma once

namespace calvaro {

// Whether Qt will find a display for the program's windows. When it will not, says so in one
// line on standard error, naming program, and returns false: Qt itself would abort with a
// fatal message. Call it before the application object is made.
//
// When it returns true, it also watches the application object's start until
// DisplayOpened(): a display that is named but does not answer (a DISPLAY of a server that
// has gone) ends the program with the same one line and exit code 1 instead of Qt's abort;
// a platform that QT_QPA_PLATFORM names and Qt cannot start ends it with a line that says so,
// with Qt's reason.
// Qt's own messages of that time are held back and given out at DisplayOpened().
bool CheckDisplay(const char* program);

// The application object is made: Qt's messages go out as usual again.
void DisplayOpened();

} // namespace calvaro
