#pragma once

#include "view/quick/ControlStates.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace calvaro::quick {

// Declared in a text box of ours: the box holds an excerpt of a long text around its cursor
// (TExcerptKeeper), and its state the whole text, which the box's edits reach and the
// program's writes come from. The box has no binding of its text.
class TKeepLongText : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(KeepLongText)
    Q_PROPERTY(QQuickItem* field READ Field WRITE SetField NOTIFY fieldChanged)
    Q_PROPERTY(calvaro::quick::TTextBoxState* box READ Box WRITE SetBox NOTIFY boxChanged)

public:
    using QObject::QObject;

    QQuickItem* Field() const { return field_; }
    TTextBoxState* Box() const { return box_; }
    // Keeps this field's text, as this state has it, from when both are set.
    void SetField(QQuickItem* field);
    void SetBox(TTextBoxState* box);

signals:
    void fieldChanged();
    void boxChanged();

private:
    void Keep();

    QPointer<QQuickItem> field_;
    QPointer<TTextBoxState> box_;
};

} // namespace calvaro::quick
