#pragma once

namespace calvaro {

// Whether Qt will find a display for the program's windows. When it will not, says so in one
// line on standard error, naming program, and returns false: Qt itself would abort with a
// fatal message. Call it before the application object is made.
bool CheckDisplay(const char* program);

} // namespace calvaro
