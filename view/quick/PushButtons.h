#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace calvaro::quick {

// Declared in a push button of ours: the keys pressed on it follow the button rule of every
// window (FollowButtonKeys); Enter presses it while it has the focus, and the button acts on the
// signal itself.
class TButtonKeys : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ButtonKeys)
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
