#pragma once

#include "logic/GUIControlsIntf.h"
#include "rtl/IntfPtr.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <ostream>

namespace calvaro {

// A text box of one kind, shown, with its adapter. The tests read and write the box through
// this, the way a user or the screen sees it, and the adapter through the contract.
class EditUnderTest {
public:
    virtual ~EditUnderTest() = default;
    virtual QString Text() const = 0;
    virtual void SetText(const QString& text) = 0;
    virtual bool ReadOnly() const = 0;
    virtual bool Hidden() const = 0;

    rtl::IntfPtr<IGUIEdit> edit;
};

// A drop-down list of one kind, shown, with its adapter.
class ListUnderTest {
public:
    virtual ~ListUnderTest() = default;
    virtual QStringList Items() const = 0;
    virtual int CurrentIndex() const = 0;
    // Gives the list the focus and presses the key, as a user would.
    virtual void PressKey(Qt::Key key) = 0;
    // Opens the list's popup and clicks the item at the position; false when the popup did
    // not open or close again in time.
    virtual bool PickFromPopup(int index) = 0;

    rtl::IntfPtr<IGUISelectableList> list;
};

// The controls of one view: Qt Widgets or Qt Quick.
struct ControlKind {
    const char* name;
    std::unique_ptr<EditUnderTest> (*makeEdit)();
    std::unique_ptr<ListUnderTest> (*makeList)();
};

extern const ControlKind kWidgetControls;
extern const ControlKind kQuickControls;

inline std::ostream& operator<<(std::ostream& out, const ControlKind* kind) {
    return out << kind->name;
}

} // namespace calvaro
