// What only the Qt Quick window has to show: its colours and pixels, and its tool tip on
// hover, and what assistive tools may do with its controls. Everything else it shares with every
// view (autotests/window).
#include "autotests/gui/GuiTestSupport.h"
#include "view/quick/CalculatorViewU.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QColor>
#include <QImage>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using calvaro::ExpectFlatOnePixelBorder;
using calvaro::RenderedText;
using calvaro::quick::TfrmCalculatorView;

namespace {

class QuickWindowTest : public testing::Test {
protected:
    void SetUp() override {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    // What the description declares in the window; ApplicationWindow keeps it in an item of
    // its own, below the window's root item.
    QQuickItem* Client() { return window->property("contentItem").value<QQuickItem*>(); }

    QQuickItem* Control(const char* name) {
        for (QQuickItem* item : Client()->childItems())
            if (item->objectName() == QLatin1String(name))
                return item;
        ADD_FAILURE() << "no control " << name;
        return nullptr;
    }

    // What the box's tool tip shows its text in, while it is shown.
    static QObject* ToolTipContent(QQuickItem* box) {
        for (QQuickItem* child : box->childItems()) {
            if (!child->inherits("QQuickLoader"))
                continue;
            auto* tip = child->property("item").value<QObject*>();
            return tip ? tip->property("contentItem").value<QObject*>() : nullptr;
        }
        return nullptr;
    }

    // A property of the control as its QML sees it, such as "palette.base".
    QColor ColorOf(QQuickItem* control, const char* expression) {
        QQmlExpression value(qmlContext(control), control, QLatin1String(expression));
        return value.evaluate().value<QColor>();
    }

    QQmlEngine engine;
    TfrmCalculatorView view{engine};
    QQuickWindow* window = view.Window();
};

TEST_F(QuickWindowTest, DrawsTheErrorBoxWithAFlatOnePixelBorder) {
    view.Error()->SetText(u"Error: Div by 0");
    view.Error()->SetVisible(true);
    QQuickItem* box = Control("EditError");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->property("font").value<QFont>().bold());
    EXPECT_EQ(box->property("color").value<QColor>(), QColor(Qt::red));

    const QImage image =
        window->grabWindow().copy(box->mapRectToScene({{0, 0}, box->size()}).toRect());
    ASSERT_EQ(image.size(), QSize(230, 19));
    ExpectFlatOnePixelBorder(image, ColorOf(box, "palette.windowText"),
                             ColorOf(box, "palette.base"));
}

TEST_F(QuickWindowTest, ShowsTheToolTipWhileThePointerIsOverABoxWithOne) {
    QQuickItem* result = Control("EditResult");
    QQuickItem* second = Control("EditSecondOp");
    const auto shown = [](QQuickItem* box) { return box->property("toolTipShown").toBool(); };
    const auto pointAt = [&](QQuickItem* box) {
        QTest::mouseMove(window, box->mapToScene({box->width() / 2, box->height() / 2}).toPoint());
    };
    // Markup, which the tip must show as the text it is.
    const QString text = QStringLiteral("<b>-2147483648</b>");
    view.SetCalcResult(text.toStdU16String());
    pointAt(result);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(result); }, 2000));
    const QObject* content = ToolTipContent(result);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(
        RenderedText(content->property("text").toString(), content->property("textFormat").toInt()),
        text);
    // The second operand's "0" fits: no tool tip to show.
    pointAt(second);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shown(result); }, 2000));
    EXPECT_FALSE(shown(second));
}

TEST_F(QuickWindowTest, AssistiveToolsEditATextBoxAsTheUserWouldAndNotAReadOnlyOne) {
    QAccessibleInterface* first = QAccessible::queryAccessibleInterface(Control("EditFirstOp"));
    ASSERT_NE(first, nullptr);
    QAccessibleEditableTextInterface* editable = first->editableTextInterface();
    ASSERT_NE(editable, nullptr);
    // clang-format off
    const struct {
        const char* what;
        std::function<void()> edit;
        std::u16string expected;
    } cases[] = {
        {"insert",              [&] { editable->insertText(2, QStringLiteral("x"));            }, u"12x345"},
        {"delete",              [&] { editable->deleteText(1, 3);                              }, u"145"},
        {"replace",             [&] { editable->replaceText(4, 5, QStringLiteral("9"));        }, u"12349"},
        {"offsets outside",     [&] { editable->replaceText(-5, 99, QStringLiteral("7"));      }, u"7"},
        {"offsets reversed",    [&] { editable->replaceText(3, 1, QStringLiteral("-"));        }, u"123-45"},
        {"a control character", [&] { editable->insertText(0, QStringLiteral("\t"));           }, u"\u00A412345"},
        {"a line break",        [&] { editable->insertText(2, QStringLiteral("x\ny"));        }, u"12x345"}, // the rest after it lost
        {"the value",           [&] { first->setText(QAccessible::Value, QStringLiteral("8")); }, u"8"},
    };
    // clang-format on
    for (const auto& c : cases) {
        view.SetFirstOperand(u"12345");
        c.edit();
        // What the presenter reads, and what the box shows.
        EXPECT_EQ(view.FirstOperand(), c.expected) << c.what;
        EXPECT_EQ(first->text(QAccessible::Value).toStdU16String(), c.expected) << c.what;
    }

    view.SetCalcResult(u"3");
    view.SetCalcResultReadOnly(true);
    QAccessibleInterface* result = QAccessible::queryAccessibleInterface(Control("EditResult"));
    ASSERT_NE(result, nullptr);
    ASSERT_NE(result->editableTextInterface(), nullptr);
    result->editableTextInterface()->replaceText(0, 1, QStringLiteral("7"));
    result->setText(QAccessible::Value, QStringLiteral("7"));
    EXPECT_EQ(result->text(QAccessible::Value), QStringLiteral("3"));
}

TEST_F(QuickWindowTest, TheEqualsSignTakesNoFocus) {
    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(Control("Label2"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(QAccessible::Name), QStringLiteral("="));
    EXPECT_FALSE(label->state().focusable);
}

} // namespace
