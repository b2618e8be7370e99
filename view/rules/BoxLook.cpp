/*
 * Picks a box's colours from the error flag alone.
 */
#include "view/rules/BoxLook.h"

namespace calvaro {

BoxColours ColoursOf(bool errorBox, bool /*readOnly*/) {
    return {errorBox ? BoxColour::Red : BoxColour::WindowText, BoxColour::Window};
}

} // namespace calvaro
