/*
 * Declares TestOnly for callers in other source files.
 */
#pragma once
int TestOnly();
