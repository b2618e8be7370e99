/*
 * Helpers that let the window tests act as a user and compare Qt's answers in neutral forms. One
 * group runs an action while a timer closes the message boxes it opens and collects their texts as
 * rendered. Another turns the window namespace's keys and focus ways into Qt's and sends key
 * events straight to an object. The rest turn images, string lists and combo box items into plain
 * values, or check a drawn border pixel by pixel.
 */
#include "autotests/gui/GuiTestSupport.h"

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QQuickItem>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>
#include <QtQml/QQmlExtensionPlugin>
#include <gtest/gtest.h>

// The Qt Quick window's QML module, as the program links it.
Q_IMPORT_QML_PLUGIN(Calvaro_QuickPlugin)

namespace calvaro {

// Qt Quick's Text.StyledText, a subset of HTML that is always rendered; Qt::TextFormat has no
// such value, so formats are compared as numbers.
constexpr int kStyledText = 4;

// Returns the text as a reader sees it, so that markup in a message shows up as a difference:
// "<b>5</b>" gives "5" as rich text but stays unchanged as plain text.
QString RenderedText(const QString& text, int format) {
    const bool markup = format == Qt::RichText || format == kStyledText ||
                        format == Qt::MarkdownText ||
                        (format == Qt::AutoText && Qt::mightBeRichText(text));
    if (!markup)
        return text;
    QTextDocument document;
    if (format == Qt::MarkdownText)
        document.setMarkdown(text);
    else
        document.setHtml(text);
    return document.toPlainText();
}

// Works when the action blocks in the box's own event loop: the timer fires inside that loop,
// notes the text and accepts the box, which lets the action return. An action that runs no event
// loop gives an empty list.
QStringList AnswerMessageBoxesWhile(const std::function<void()>& action) {
    QStringList shown;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown << RenderedText(box->text(), box->textFormat());
            box->accept();
        }
    });
    closer.start(10);
    action();
    return shown;
}

QStringList AnswerQuickMessageBoxesWhile(const std::function<void()>& action) {
    QStringList shown;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            // A closed window may stay among the top-level windows, so the visibility test keeps a
            // later tick from noting the same box again.
            if (window->objectName() == QLatin1String("ExceptionMessageBox") &&
                window->isVisible()) {
                const auto* text = window->findChild<QObject*>(QStringLiteral("Message"));
                shown << (text ? RenderedText(text->property("text").toString(),
                                              text->property("textFormat").toInt())
                               : QStringLiteral("(no message)"));
                window->close();
            }
        }
    });
    closer.start(10);
    action();
    return shown;
}

// Sends what a held key produces: auto-repeat comes as release and press pairs, both flagged as
// repeats, between one real press and one real release. With repeats 2 the target gets six events;
// with 0, a plain keystroke.
void HoldKey(QObject* target, window::Key key, unsigned modifiers, int repeats) {
    const auto [code, keypad] = QtKeyOf(key);
    // Starts from the key's own modifiers, so that Backtab keeps its Shift and the keypad's Enter
    // its keypad flag whatever the caller passes.
    Qt::KeyboardModifiers held = keypad;
    if ((modifiers & window::Held::kShift) != 0)
        held |= Qt::ShiftModifier;
    if ((modifiers & window::Held::kControl) != 0)
        held |= Qt::ControlModifier;
    if ((modifiers & window::Held::kAlt) != 0)
        held |= Qt::AltModifier;
    const QString text = code == Qt::Key_Space                             ? QStringLiteral(" ")
                         : code == Qt::Key_Return || code == Qt::Key_Enter ? QStringLiteral("\r")
                                                                           : QString();
    const auto send = [&](QEvent::Type type, bool repeat) {
        QKeyEvent event(type, code, held, text, repeat);
        QCoreApplication::sendEvent(target, &event);
    };
    send(QEvent::KeyPress, false);
    for (int i = 0; i < repeats; ++i) {
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
    }
    send(QEvent::KeyRelease, false);
}

window::Picture PictureOf(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    window::Picture picture{rgb.width(), rgb.height(), {}};
    picture.pixels.reserve(static_cast<std::size_t>(rgb.width()) *
                           static_cast<std::size_t>(rgb.height()));
    // Row by row from the top: in a picture 65 wide, pixel (3, 2) is at index 2 * 65 + 3 = 133.
    // The mask drops the alpha byte, leaving 0xRRGGBB.
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            picture.pixels.push_back(rgb.pixel(x, y) & 0xFFFFFFu);
    return picture;
}

Qt::FocusReason QtReasonOf(window::FocusWay way) {
    using window::FocusWay;
    switch (way) {
    case FocusWay::Tab:
        return Qt::TabFocusReason;
    case FocusWay::Backtab:
        return Qt::BacktabFocusReason;
    case FocusWay::WindowActivation:
        return Qt::ActiveWindowFocusReason;
    case FocusWay::Shortcut:
        return Qt::ShortcutFocusReason;
    case FocusWay::Program:
        break;
    }
    return Qt::OtherFocusReason;
}

std::vector<std::u16string> Texts(const QStringList& texts) {
    std::vector<std::u16string> result;
    for (const QString& text : texts)
        result.push_back(text.toStdU16String());
    return result;
}

std::pair<Qt::Key, Qt::KeyboardModifiers> QtKeyOf(window::Key key) {
    using window::Key;
    switch (key) {
    case Key::Tab:
        return {Qt::Key_Tab, Qt::NoModifier};
    case Key::Backtab:
        return {Qt::Key_Tab, Qt::ShiftModifier};
    case Key::Return:
        return {Qt::Key_Return, Qt::NoModifier};
    case Key::KeypadEnter:
        return {Qt::Key_Enter, Qt::KeypadModifier};
    case Key::Escape:
        return {Qt::Key_Escape, Qt::NoModifier};
    case Key::Space:
        return {Qt::Key_Space, Qt::NoModifier};
    case Key::End:
        return {Qt::Key_End, Qt::NoModifier};
    // Leaves the switch for the return below, so that every path returns a value.
    case Key::Left:
        break;
    }
    return {Qt::Key_Left, Qt::NoModifier};
}

QStringList ItemsOf(const QComboBox& combo) {
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}

QStringList ItemsOf(QQuickItem& combo) {
    QStringList items;
    const int count = combo.property("count").toInt();
    for (int i = 0; i < count; ++i) {
        QString text;
        // The item is known only as a QQuickItem, so its QML method is called by name. Should the
        // call fail, an empty text still takes the item's place and the positions hold.
        QMetaObject::invokeMethod(&combo, "textAt", Q_RETURN_ARG(QString, text), Q_ARG(int, i));
        items << text;
    }
    return items;
}

void ExpectFlatOnePixelBorder(const QImage& box, const QColor& line, const QColor& inside) {
    // With equal colours a plain filled box would pass as bordered, so the check stops here.
    ASSERT_NE(line, inside);
    const int right = box.width() - 1;
    const int bottom = box.height() - 1;
    for (int y = 0; y <= bottom; ++y) {
        EXPECT_EQ(box.pixelColor(0, y), line) << "left, y " << y;
        EXPECT_EQ(box.pixelColor(right, y), line) << "right, y " << y;
    }
    for (int x = 0; x <= right; ++x) {
        EXPECT_EQ(box.pixelColor(x, 0), line) << "top, x " << x;
        EXPECT_EQ(box.pixelColor(x, bottom), line) << "bottom, x " << x;
    }
    // The columns next to the sides must already have the inside colour, which proves the line one
    // pixel thick there. The first and last rows are left out, as they belong to the border: for a
    // height of 21, y runs from 1 to 19.
    for (int y = 1; y < bottom; ++y) {
        EXPECT_EQ(box.pixelColor(1, y), inside) << "inside left, y " << y;
        EXPECT_EQ(box.pixelColor(right - 1, y), inside) << "inside right, y " << y;
    }
}

} // namespace calvaro
