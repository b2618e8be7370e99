/*
 * Keeps a list of window class names and gives Qt an accessibility factory that answers only for
 * top-level widgets of those classes, leaving every other object to Qt.
 */
#include "testlib/runnerwindow/FrameAccessible.h"

#include <QAccessibleWidget>
#include <QStringList>
#include <QWidget>

namespace calvaro::testkit {

namespace {

QStringList& FrameClasses() {
    static QStringList names;
    return names;
}

QAccessibleInterface* FrameFactory(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || !widget->isWindow() || !FrameClasses().contains(className))
        return nullptr;
    // Named after the window's title, as any window is.
    return new QAccessibleWidget(widget, QAccessible::Window);
}

} // namespace

void ReportAsFrame(const QMetaObject& windowClass) {
    const QString name = QString::fromLatin1(windowClass.className());
    if (FrameClasses().contains(name))
        return;
    // One factory serves all classes, so it is installed with the first name only.
    if (FrameClasses().isEmpty())
        QAccessible::installFactory(FrameFactory);
    FrameClasses() << name;
}

} // namespace calvaro::testkit
