#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace calvaro::quick {

// Declared in a text box of ours: tells the box when to select its whole text as it gains the
// focus, and when to show it from its first character again once left, as the focus rule of
// every view says. The box acts on the two signals itself.
class TSelectOnFocus : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SelectOnFocus)
    Q_PROPERTY(QQuickItem* field READ Field WRITE SetField NOTIFY fieldChanged)

public:
    using QObject::QObject;

    QQuickItem* Field() const { return field_; }
    // Watches this field from now on.
    void SetField(QQuickItem* field);

signals:
    void fieldChanged();
    void selectWholeText();
    void showFromStart();

private:
    QPointer<QQuickItem> field_;
};

} // namespace calvaro::quick
