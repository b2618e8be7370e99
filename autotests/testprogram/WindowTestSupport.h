#pragma once

// What the runner window test needs of the test program, kept apart from the Qt test so
// that the code generators of Qt see none of the logic's headers.

// Initialises GoogleTest without arguments or console output and registers the test
// program's suites.
void RegisterTestProgramTests();
