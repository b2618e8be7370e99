#pragma once

#include <QComboBox>

namespace calvaro::widgets {

// A drop-down list whose items all have one height in pixels, drawn as the style draws them.
// The closed box keeps its own height: Qt takes that from the box's geometry alone. The height
// is given to the drop-down when it is first shown, so that the drop-down, which Qt makes on
// first use, is not made at start for it.
class TFixedItemHeightComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;

    void SetItemHeight(int height) { itemHeight_ = height; }
    void showPopup() override;

private:
    int itemHeight_ = 0;
    bool heightGiven_ = false;
};

// Screen readers call the box by its accessible name and read its current item as its value
// and text; Qt on Linux would give them the current item for a name.
void NameForScreenReaders(QComboBox& box);

} // namespace calvaro::widgets
