#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace calvaro::quick {

// Declared in a push button of ours: Enter presses the button while it has the focus, by the
// rule of every view's button; the button acts on the signal itself.
class TPressOnEnter : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(PressOnEnter)
    Q_PROPERTY(QQuickItem* button READ Button WRITE SetButton NOTIFY buttonChanged)

public:
    using QObject::QObject;

    QQuickItem* Button() const { return button_; }
    // Watches this button's keys from now on.
    void SetButton(QQuickItem* button);

signals:
    void buttonChanged();
    void pressed();

private:
    QPointer<QQuickItem> button_;
};

} // namespace calvaro::quick
