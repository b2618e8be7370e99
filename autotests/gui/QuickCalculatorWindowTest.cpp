// The Qt Quick window as it is made from its description, on the offscreen platform: the same
// design as the widget window's, control for control.
#include "autotests/gui/DesignedControls.h"
#include "autotests/gui/GuiTestSupport.h"
#include "view/quick/CalculatorViewU.h"

#include <QColor>
#include <QImage>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <array>
#include <gtest/gtest.h>

using calvaro::ExpectFlatOnePixelBorder;
using calvaro::kDesignedControls;
using calvaro::quick::TfrmCalculatorView;

namespace {

class QuickCalculatorWindowTest : public testing::Test {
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

    // In the window's coordinates: a header or a margin would move every control.
    static std::array<qreal, 4> Geometry(QQuickItem* control) {
        const QRectF r = control->mapRectToScene({{0, 0}, control->size()});
        return {r.x(), r.y(), r.width(), r.height()};
    }
    static std::array<qreal, 4> Corners(QRect r) {
        return {qreal(r.x()), qreal(r.y()), qreal(r.width()), qreal(r.height())};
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

TEST_F(QuickCalculatorWindowTest, HasTheDesignedCaptionAndAFixedSize) {
    EXPECT_EQ(window->title(), QStringLiteral("Passive View - Sample 01"));
    EXPECT_EQ(window->size(), QSize(342, 95));
    EXPECT_EQ(window->minimumSize(), window->size());
    EXPECT_EQ(window->maximumSize(), window->size());
    EXPECT_FALSE(window->flags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(window->flags().testFlag(Qt::WindowMinimizeButtonHint));
}

TEST_F(QuickCalculatorWindowTest, PlacesEveryControlAsDesigned) {
    EXPECT_EQ(Client()->childItems().size(), std::size(kDesignedControls));
    for (const auto& c : kDesignedControls) {
        SCOPED_TRACE(c.name);
        QQuickItem* control = Control(c.name);
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->inherits(c.quickClass)) << control->metaObject()->className();
        EXPECT_EQ(Geometry(control), Corners(c.geometry));
        EXPECT_EQ(control->isVisible(), c.visible);
        if (c.caption) {
            EXPECT_EQ(control->property("text").toString(), QLatin1String(c.caption));
        }
    }
}

TEST_F(QuickCalculatorWindowTest, DrawsTheErrorBoxWithAFlatOnePixelBorder) {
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

} // namespace
