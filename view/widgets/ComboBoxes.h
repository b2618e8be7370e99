#pragma once

class QComboBox;

namespace calvaro {

// Gives every item of the box's drop-down the height in pixels, drawn as the style draws it.
// The closed box keeps its own height: Qt takes that from the box's geometry alone.
void SetItemHeight(QComboBox& box, int height);

// Screen readers call the box by its accessible name and read its current item as its value
// and text; Qt on Linux would give them the current item for a name.
void NameForScreenReaders(QComboBox& box);

} // namespace calvaro
