// What only the widget window has to show: its palette, frames and pixels, and what it gives
// screen readers. Everything else it shares with every view (autotests/window).
#include "autotests/gui/CalculatorWindowFixture.h"
#include "autotests/gui/GuiTestSupport.h"
#include "view/widgets/CalculatorViewU.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using calvaro::CalculatorWindowFixture;
using calvaro::ExpectFlatOnePixelBorder;
using calvaro::widgets::TfrmCalculatorView;

namespace {

class WidgetWindowTest : public CalculatorWindowFixture<TfrmCalculatorView> {
protected:
    void SetUp() override {
        window.show();
        window.activateWindow();
        // The window system grants activation some time after the request, so the test has to wait
        // for it. A fatal failure here in SetUp skips the test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

TEST_F(WidgetWindowTest, LooksAsDesigned) {
    EXPECT_FALSE(ErrorBox()->hasFrame());
    // Qt takes colours from the Inactive group while the window is not the active one, so red must
    // be set in both groups or the error would change colour when the user switches windows.
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        EXPECT_EQ(ErrorBox()->palette().color(group, QPalette::Text), QColor(Qt::red));
    // Qt lets a default or auto-default button in a dialog answer the Enter key, whichever field
    // has the focus; both properties must be off here.
    EXPECT_FALSE(Button()->isDefault());
    EXPECT_FALSE(Button()->autoDefault());

    const std::pair<const char*, const char*> names[] = {{"EditFirstOp", "First operand"},
                                                         {"ComboOperators", "Operator"},
                                                         {"EditSecondOp", "Second operand"},
                                                         {"EditResult", "Result"},
                                                         {"EditError", "Error"}};
    for (const auto& [control, name] : names)
        EXPECT_EQ(Control<QWidget>(control)->accessibleName(), QLatin1String(name)) << control;
}

TEST_F(WidgetWindowTest, IsAWindowToScreenReaders) {
    // A plain widget is a client area to them, which the accessibility bus calls a filler.
    QAccessibleInterface* self = QAccessible::queryAccessibleInterface(&window);
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(self->role(), QAccessible::Window);
    EXPECT_EQ(self->text(QAccessible::Name), QStringLiteral("Passive View - Sample 01"));
    EXPECT_EQ(self->childCount(), 7);
}

TEST_F(WidgetWindowTest, ScreenReadersDescribeABoxByItsToolTipAsPlainText) {
    // The tool tip is escaped for QToolTip; a screen reader read out the markup.
    const QString tooWide = QStringLiteral("<b>-2147483648</b>");
    // The wide text comes first, so the second pass also shows that its description goes away once
    // the short text needs no tool tip. The markup characters must come back unescaped.
    for (const QString& text : {tooWide, QStringLiteral("3")}) {
        window.SetCalcResult(text.toStdU16String());
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(Result());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(QAccessible::Description).toStdString(),
                  text == tooWide ? text.toStdString() : "");
    }
}

TEST_F(WidgetWindowTest, DrawsTheErrorBoxWithAFlatOnePixelBorder) {
    window.Error()->SetText(u"Error: Div by 0");
    window.Error()->SetVisible(true);
    const QImage image = ErrorBox()->grab().toImage();
    // The image is measured in device pixels, so a scale factor other than 1 would change this
    // size. The assertion is fatal because the border check that follows works on the same pixels.
    ASSERT_EQ(image.size(), QSize(230, 19));
    ExpectFlatOnePixelBorder(image, ErrorBox()->palette().color(QPalette::WindowText),
                             ErrorBox()->palette().color(QPalette::Base));
}

TEST_F(WidgetWindowTest, ScreenReadersCallTheOperatorListByItsNameAndReadItsItem) {
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(Operators());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::ComboBox);
    // Two different items show that the value follows the choice while the name stays the same.
    for (const int index : {0, 3}) {
        Operators()->setCurrentIndex(index);
        const QString item = Operators()->currentText();
        SCOPED_TRACE(item.toStdString());
        // Qt's own interface on Linux names the list after its item: "Add, combo box".
        EXPECT_EQ(list->text(QAccessible::Name), QStringLiteral("Operator"));
        EXPECT_EQ(list->text(QAccessible::Value), item);
        // The text interface is used through this pointer below, so a null one must end the test
        // here.
        ASSERT_NE(list->textInterface(), nullptr);
        // An end offset of -1 has to yield the whole item, not an empty text.
        EXPECT_EQ(list->textInterface()->text(0, -1), item);
        EXPECT_EQ(list->textInterface()->characterCount(), item.size());
    }
    // The count is checked fatally because child(0) is dereferenced next. The single child must be
    // the very view object of the drop-down list, and indexOfChild must lead back to its position.
    ASSERT_EQ(list->childCount(), 1);
    EXPECT_EQ(list->child(0)->object(), Operators()->view());
    EXPECT_EQ(list->indexOfChild(list->child(0)), 0);
}

} // namespace
