#ifdef INCLUDE_UNLINKED
#include "testonly/TestOnly.h"
#endif
int Shipped() {
    return 1;
}
