#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace calvaro::quick {

// Declared in a text box of ours: the box holds an excerpt of a long text around its cursor
// (TExcerptKeeper), and its state the whole text, which the box's edits reach and the
// program's writes come from. The box has a property `box`, its TTextBoxState, and no
// binding of its text.
class TKeepLongText : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(KeepLongText)
    Q_PROPERTY(QQuickItem* field READ Field WRITE SetField NOTIFY fieldChanged)

public:
    using QObject::QObject;

    QQuickItem* Field() const { return field_; }
    // Keeps this field's text from now on.
    void SetField(QQuickItem* field);

signals:
    void fieldChanged();

private:
    QPointer<QQuickItem> field_;
};

} // namespace calvaro::quick
