/*
 * Defines TestOnly, which returns the fixed value 2.
 */
#include "testonly/TestOnly.h"
int TestOnly() {
    return 2;
}
