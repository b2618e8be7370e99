#pragma once

#include "view/quick/ControlStates.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace calvaro::quick {

// Makes the window's static texts report that they take no focus, and gives its text boxes an
// editable-text interface on the accessibility bus, which Qt 6.4's own interfaces for Qt Quick
// items lack. Once per process; later calls do nothing.
void InstallAccessibleItems();

// Attached to a text box of ours (AccessibleEdit.box: the box's state): the state that an
// assistive tool's edit goes through, as the user's typing does. A text field without it gets
// no editable-text interface.
class TAccessibleEdit : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AccessibleEdit)
    QML_UNCREATABLE("Attached to a text box.")
    QML_ATTACHED(TAccessibleEdit)
    Q_PROPERTY(calvaro::quick::TTextBoxState* box READ Box WRITE SetBox NOTIFY boxChanged FINAL)

public:
    using QObject::QObject;

    static TAccessibleEdit* qmlAttachedProperties(QObject* item) {
        return new TAccessibleEdit(item);
    }
    // The one attached to item, if any.
    static TAccessibleEdit* Of(QObject* item);

    TTextBoxState* Box() const { return box_; }
    void SetBox(TTextBoxState* box);

signals:
    void boxChanged();

private:
    QPointer<TTextBoxState> box_;
};

} // namespace calvaro::quick
