// The colours of a text box, in every window.
#include "view/rules/BoxLook.h"

#include <gtest/gtest.h>

namespace {

using calvaro::BoxColour;
using calvaro::BoxColours;
using calvaro::ColoursOf;

// Runs ColoursOf over the four combinations of its two flags and compares the whole colour pair.
// The expected text colour follows error alone and the second colour stays Window, so a readOnly
// flag that changed either colour would fail a row here.
TEST(BoxLook, IsTheWindowColourReadOnlyOrNotWithRedOnlyInTheErrorBox) {
    // clang-format off
    const struct { bool error; bool readOnly; BoxColours colours; const char* fault; } cases[] = {
        {false, false, {BoxColour::WindowText, BoxColour::Window}, "an operand box not drawn as a box"},
        {false, true,  {BoxColour::WindowText, BoxColour::Window}, "the read-only result box greyed"},
        {true,  true,  {BoxColour::Red,        BoxColour::Window}, "the error's text not red"},
        {true,  false, {BoxColour::Red,        BoxColour::Window}, "an editable error box lost its red"},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(ColoursOf(c.error, c.readOnly), c.colours) << c.fault;
}

} // namespace
