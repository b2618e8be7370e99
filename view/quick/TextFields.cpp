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

// The field's text from its first character, and whole in the tool tip when it is too wide.
void ShowFromStart(QQuickItem& field) {
    field.setProperty("cursorPosition", 0);
    const QString text = field.property("text").toString();
    QQmlProperty(&field, QStringLiteral("ToolTip.text"), qmlContext(&field))
        .write(Fits(field) ? QString() : ToolTipText(text));
}

} // namespace

void ShowText(QQuickItem& field, const QString& text) {
    field.setProperty("text", text);
    ShowFromStart(field);
}

void SelectTextOnFocus(QQuickItem& field) {
    new TFocusSelection(
        field,
        [](QObject& watched) {
            const int length = static_cast<int>(watched.property("text").toString().size());
            QMetaObject::invokeMethod(&watched, "select", Q_ARG(int, length), Q_ARG(int, 0));
        },
        [](QObject& watched) { ShowFromStart(static_cast<QQuickItem&>(watched)); });
}

} // namespace calvaro::quick
