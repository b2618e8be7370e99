#pragma once

class QComboBox;

namespace calvaro {

// Gives every item of the box's drop-down the height in pixels, drawn as the style draws it.
// The closed box keeps its own height: Qt takes that from the box's geometry alone.
void SetItemHeight(QComboBox& box, int height);

} // namespace calvaro
