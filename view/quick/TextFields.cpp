#include "view/quick/TextFields.h"

#include "view/common/FocusSelection.h"

#include <QFocusEvent>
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

class SelectOnFocusFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto reason = [event] { return static_cast<QFocusEvent*>(event)->reason(); };
        if (event->type() == QEvent::FocusOut) {
            selection_.FocusOut(reason());
        } else if (event->type() == QEvent::FocusIn && selection_.FocusIn(reason())) {
            // Selected from the end back to the start: the cursor, and with it the view, stays
            // on the first character.
            const int length = static_cast<int>(watched->property("text").toString().size());
            QMetaObject::invokeMethod(watched, "select", Q_ARG(int, length), Q_ARG(int, 0));
        }
        return false;
    }

private:
    TFocusSelection selection_;
};

} // namespace

void ShowText(QQuickItem& field, const QString& text) {
    field.setProperty("text", text);
    field.setProperty("cursorPosition", 0);
    QQmlProperty(&field, QStringLiteral("ToolTip.text"), qmlContext(&field))
        .write(Fits(field) ? QString() : text);
}

void SelectTextOnFocus(QQuickItem& field) {
    field.installEventFilter(new SelectOnFocusFilter(&field));
}

} // namespace calvaro::quick
