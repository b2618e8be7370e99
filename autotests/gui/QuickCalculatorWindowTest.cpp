// The Qt Quick window as it is made from its description, on the offscreen platform: the same
// design as the widget window's, control for control.
#include "autotests/gui/DesignedControls.h"
#include "autotests/gui/GuiTestSupport.h"
#include "autotests/gui/ShownTexts.h"
#include "view/quick/CalculatorViewU.h"

#include <QClipboard>
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <array>
#include <gtest/gtest.h>

using calvaro::ExpectFlatOnePixelBorder;
using calvaro::kDesignedControls;
using calvaro::kFocusReasonsThatSelect;
using calvaro::kWrittenTexts;
using calvaro::quick::TfrmCalculatorView;

namespace {

// Every test gets its own engine, view and window, so no text, focus or open list carries over
// from one test to the next. Controls are found by object name and read through their QML
// properties, while writes mostly go through the view, as the program's would.
class QuickCalculatorWindowTest : public testing::Test {
protected:
    void SetUp() override {
        window->show();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // window that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    // What the description declares in the window; ApplicationWindow keeps it in an item of
    // its own, below the window's root item.
    QQuickItem* Client() { return window->property("contentItem").value<QQuickItem*>(); }

    // Searches the direct children of the client item only. A miss is recorded as a failure and
    // gives null, so a caller that goes on to use the control has to check it first.
    QQuickItem* Control(const char* name) {
        for (QQuickItem* item : Client()->childItems())
            if (item->objectName() == QLatin1String(name))
                return item;
        ADD_FAILURE() << "no control " << name;
        return nullptr;
    }

    // In the window's coordinates: a header or a margin would move every control.
    static std::array<qreal, 4> Geometry(QQuickItem* control) {
        const QRectF r = control->mapRectToScene({{0, 0}, control->size()});
        return {r.x(), r.y(), r.width(), r.height()};
    }
    // Widened to qreal so that positions compare exactly: a control at x 10.5 fails instead of
    // being rounded into place.
    static std::array<qreal, 4> Corners(QRect r) {
        return {qreal(r.x()), qreal(r.y()), qreal(r.width()), qreal(r.height())};
    }

    // A property of the control as its QML sees it, such as "palette.base".
    QColor ColorOf(QQuickItem* control, const char* expression) {
        // Evaluated in the control's own context with the control as scope object, so
        // "palette.base" means this control's palette and not the window's.
        QQmlExpression value(qmlContext(control), control, QLatin1String(expression));
        return value.evaluate().value<QColor>();
    }

    static QString TextOf(QQuickItem* box) { return box->property("text").toString(); }
    static QString ToolTipOf(QQuickItem* box) { return box->property("toolTipText").toString(); }
    static QString SelectedTextOf(QQuickItem* box) {
        return box->property("selectedText").toString();
    }
    static int CursorOf(QQuickItem* box) { return box->property("cursorPosition").toInt(); }

    QQmlEngine engine;
    TfrmCalculatorView view{engine};
    // Borrowed from the view, which is therefore declared before it; the engine comes before both
    // because the view is built from it and must be destroyed first.
    QQuickWindow* window = view.Window();
};

TEST_F(QuickCalculatorWindowTest, HasTheDesignedCaptionAndAFixedSize) {
    EXPECT_EQ(window->title(), QStringLiteral("Passive View - Sample 01"));
    EXPECT_EQ(window->size(), QSize(342, 95));
    // Equal minimum, maximum and current sizes are what keep the user from resizing the window.
    EXPECT_EQ(window->minimumSize(), window->size());
    EXPECT_EQ(window->maximumSize(), window->size());
    EXPECT_FALSE(window->flags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(window->flags().testFlag(Qt::WindowMinimizeButtonHint));
}

TEST_F(QuickCalculatorWindowTest, PlacesEveryControlAsDesigned) {
    // The loop looks up the expected names only, so an additional control would go unnoticed
    // without this count.
    EXPECT_EQ(Client()->childItems().size(), std::size(kDesignedControls));
    for (const auto& c : kDesignedControls) {
        SCOPED_TRACE(c.name);
        QQuickItem* control = Control(c.name);
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->inherits(c.quickClass)) << control->metaObject()->className();
        EXPECT_EQ(Geometry(control), Corners(c.geometry));
        EXPECT_EQ(control->isVisible(), c.visible);
        // Null for controls that have no designed caption; their text is not compared here.
        if (c.caption) {
            EXPECT_EQ(control->property("text").toString(), QLatin1String(c.caption));
        }
    }
}

TEST_F(QuickCalculatorWindowTest, DrawsTheErrorBoxWithAFlatOnePixelBorder) {
    view.Error()->SetText(u"Error: Div by 0");
    // An invisible item is not painted, so the box has to be shown before the window is grabbed.
    view.Error()->SetVisible(true);
    QQuickItem* box = Control("EditError");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->property("font").value<QFont>().bold());
    EXPECT_EQ(box->property("color").value<QColor>(), QColor(Qt::red));

    // The box's rectangle in window coordinates is used directly as pixel coordinates of the
    // grabbed picture, which fits as long as one unit is one pixel.
    const QImage image =
        window->grabWindow().copy(box->mapRectToScene({{0, 0}, box->size()}).toRect());
    // The border check takes the picture's edges for the box's edges, so the size has to be right
    // before it means anything.
    ASSERT_EQ(image.size(), QSize(230, 19));
    ExpectFlatOnePixelBorder(image, ColorOf(box, "palette.windowText"),
                             ColorOf(box, "palette.base"));
}

TEST_F(QuickCalculatorWindowTest, GivesTheOperatorItemsTheirDesignedHeight) {
    QQuickItem* combo = Control("ComboOperators");
    auto* popup = combo->property("popup").value<QObject*>();
    QMetaObject::invokeMethod(popup, "open");
    // "opened" turns true only after any opening transition has ended; the rows are measured after
    // that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->property("opened").toBool(); }, 2000));
    auto* items = popup->property("contentItem").value<QQuickItem*>();
    const QStringList texts = view.Operators()->Items();
    ASSERT_EQ(texts.size(), 4);
    for (int row = 0; row < texts.size(); ++row) {
        QQuickItem* item = nullptr;
        // The list view gives null for a row whose item it has not created, hence the assertion
        // before the item is used.
        QMetaObject::invokeMethod(items, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item),
                                  Q_ARG(int, row));
        ASSERT_NE(item, nullptr) << row;
        EXPECT_EQ(item->height(), 13) << row;
        EXPECT_EQ(item->property("text").toString(), texts[row]);
    }
    QMetaObject::invokeMethod(popup, "close");
    // The closed box keeps the height of its geometry.
    EXPECT_EQ(combo->height(), 21);
}

TEST_F(QuickCalculatorWindowTest, TakesTextsOfAnyLength) {
    // A text box keeps 32767 characters unless told otherwise: a pasted megabyte, and the
    // message quoting it, were cut.
    const std::u16string megabyte(1 << 20, u'7');
    view.SetFirstOperand(megabyte);
    view.SetSecondOperand(megabyte);
    view.SetCalcResult(megabyte);
    view.Error()->SetText(megabyte);
    // Lengths first: a megabyte of sevens is no message to read.
    for (const auto& shown :
         {view.FirstOperand(), view.SecondOperand(), TextOf(Control("EditResult")).toStdU16String(),
          view.Error()->GetText()}) {
        ASSERT_EQ(shown.size(), megabyte.size());
        // EXPECT_TRUE on the comparison, because EXPECT_EQ would print both texts on a failure.
        EXPECT_TRUE(shown == megabyte);
    }
}

TEST_F(QuickCalculatorWindowTest, ShowsAPastedLineBreakAndAHugeErrorReadably) {
    // Pasted, as the user would: the presenter then reads, and quotes, what the box shows.
    QQuickItem* first = Control("EditFirstOp");
    QGuiApplication::clipboard()->setText(QStringLiteral("12\n"));
    // Selecting everything first makes the paste replace the old text, so the expected value does
    // not depend on what the box held.
    QMetaObject::invokeMethod(first, "selectAll");
    QMetaObject::invokeMethod(first, "paste");
    // The line feed arrives as the visible symbol U+240A: three characters, none lost, and the
    // view hands on the same text that is shown.
    EXPECT_EQ(TextOf(first), QStringLiteral("12\u240A"));
    EXPECT_TRUE(view.FirstOperand() == u"12\u240A");

    const QString huge = QString(1 << 20, u'7');
    view.Error()->SetVisible(true);
    view.Error()->SetText(huge.toStdU16String());
    EXPECT_EQ(TextOf(Control("EditError")).size(), huge.size());
    // The box keeps all 1048576 characters while its tool tip is held below 400, so hovering does
    // not raise a tip of that size.
    EXPECT_LT(ToolTipOf(Control("EditError")).size(), 400);
}

TEST_F(QuickCalculatorWindowTest, ShowsEveryWrittenTextFromItsStartAndTooLongOnesInFull) {
    // Done before the loop because the error box may be among the boxes written to, and its layout
    // is checked as well.
    view.Error()->SetVisible(true);
    for (const auto& c : kWrittenTexts) {
        const QString text = QString::fromStdU16String(c.text);
        SCOPED_TRACE(std::string(c.box) + " " + text.toStdString());
        QQuickItem* box = Control(c.box);
        ASSERT_NE(box, nullptr);
        c.write(view, c.text);
        EXPECT_EQ(TextOf(box), text);
        EXPECT_EQ(CursorOf(box), 0);
        QRectF first;
        // Gives the place of the first character inside the box. A text scrolled to its end would
        // put it left of 0; up to 4 leaves room for the padding.
        QMetaObject::invokeMethod(box, "positionToRectangle", Q_RETURN_ARG(QRectF, first),
                                  Q_ARG(int, 0));
        EXPECT_GE(first.left(), 0) << "the first character is out of sight";
        EXPECT_LE(first.left(), 4) << "the first character is out of sight";
        // A text that fits has an empty tool tip; one that is too wide repeats itself there in
        // full.
        EXPECT_EQ(ToolTipOf(box), c.fits ? QString() : text);
    }
}

TEST_F(QuickCalculatorWindowTest, ShowsTheToolTipWhileThePointerIsOverABoxWithOne) {
    QQuickItem* result = Control("EditResult");
    QQuickItem* second = Control("EditSecondOp");
    const auto shown = [](QQuickItem* box) { return box->property("toolTipShown").toBool(); };
    const auto pointAt = [&](QQuickItem* box) {
        // The centre is computed in the box's own coordinates and mapped to the window's, which
        // mouseMove expects.
        QTest::mouseMove(window, box->mapToScene({box->width() / 2, box->height() / 2}).toPoint());
    };
    view.SetCalcResult(u"-2147483648");
    pointAt(result);
    // The tip reacts to events and not at once, so the test polls for up to two seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown(result); }, 2000));
    // The second operand's "0" fits: no tool tip to show.
    pointAt(second);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shown(result); }, 2000));
    EXPECT_FALSE(shown(second));
}

TEST_F(QuickCalculatorWindowTest, TypingIntoABoxThatGotTheFocusReplacesItsText) {
    QQuickItem* first = Control("EditFirstOp");
    QQuickItem* second = Control("EditSecondOp");
    QQuickItem* result = Control("EditResult");
    QQuickItem* errorBox = Control("EditError");
    QQuickItem* button = Control("Button1");
    // The typing below relies on the window opening with the focus here. The first key replaces
    // the selected text and the second adds to it, which gives "12" and not "012".
    ASSERT_EQ(window->activeFocusItem(), first);
    QTest::keyClick(window, Qt::Key_1);
    QTest::keyClick(window, Qt::Key_2);
    EXPECT_EQ(TextOf(first), QStringLiteral("12"));

    // A hidden item cannot take the active focus, and the error box is one of those tried below.
    view.Error()->SetVisible(true);
    view.SetCalcResult(u"-2147483648");
    for (const auto& [reason, how] : kFocusReasonsThatSelect) {
        for (QQuickItem* box : {second, result, errorBox}) {
            SCOPED_TRACE(box->objectName().toStdString() + " by " + how);
            // Every round starts from the button, so each box really gains the focus, and does so
            // for the reason under test.
            button->forceActiveFocus();
            box->forceActiveFocus(reason);
            EXPECT_EQ(SelectedTextOf(box), TextOf(box));
            // The sign of a long result stays in sight.
            EXPECT_EQ(CursorOf(box), 0);
        }
    }

    // A click places the cursor where it lands.
    button->forceActiveFocus();
    QTest::mouseClick(window, Qt::LeftButton, {},
                      second->mapToScene({second->width() / 2, second->height() / 2}).toPoint());
    EXPECT_TRUE(second->hasActiveFocus());
    EXPECT_TRUE(SelectedTextOf(second).isEmpty());

    // Leaving the window and coming back keeps the cursor where the user left it.
    second->setProperty("text", QStringLiteral("1234"));
    // A cursor in the middle tells the outcomes apart: selecting everything again would move it to
    // 0, and a jump to the end would give 4.
    second->setProperty("cursorPosition", 2);
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    // The two events stand in for switching to another window and back. Their reason is what
    // distinguishes this from entering the box by Tab.
    QCoreApplication::sendEvent(window, &out);
    QCoreApplication::sendEvent(window, &in);
    EXPECT_TRUE(second->hasActiveFocus());
    EXPECT_TRUE(SelectedTextOf(second).isEmpty());
    EXPECT_EQ(CursorOf(second), 2);
}

} // namespace
