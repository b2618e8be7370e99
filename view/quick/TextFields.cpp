#include "view/quick/TextFields.h"

#include "view/common/FocusSelection.h"
#include "view/common/ToolTipText.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>

namespace calvaro::quick {

namespace {

// Whether the field shows the whole of its text at once: the text with its cursor, which the
// content width includes, within the field less its padding.
bool Fits(const QQuickItem& field) {
    const qreal room = field.width() - field.property("leftPadding").toReal() -
                       field.property("rightPadding").toReal();
    return field.property("contentWidth").toReal() <= room;
}

} // namespace

void ShowText(QQuickItem& field, const QString& text) {
    field.setProperty("text", text);
    field.setProperty("cursorPosition", 0);
    QQmlProperty(&field, QStringLiteral("ToolTip.text"), qmlContext(&field))
        .write(Fits(field) ? QString() : ToolTipText(text));
}

void SelectTextOnFocus(QQuickItem& field) {
    new TFocusSelection(field, [](QObject& watched) {
        const int length = static_cast<int>(watched.property("text").toString().size());
        QMetaObject::invokeMethod(&watched, "select", Q_ARG(int, length), Q_ARG(int, 0));
    });
}

} // namespace calvaro::quick
