// The Qt Quick application object on its own, as the program uses it: a window it was asked
// to prepare is made from the description loading meanwhile, however far that load has got.
#include "view/quick/CalculatorViewU.h"
#include "view/quick/CalvaroQuickApplication.h"

#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>
#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(Calvaro_QuickPlugin)

namespace {

using calvaro::quick::TCalvaroQuickApplication;
using calvaro::quick::TfrmCalculatorView;

TCalvaroQuickApplication* application = nullptr;

// Made at once after PrepareForm, while the loader thread is still at the description: the
// window must wait for it, not fail to load.
TEST(QuickApplicationTest, MakesAPreparedWindowWhileItsDescriptionIsStillLoading) {
    application->PrepareForm<TfrmCalculatorView>();
    const TfrmCalculatorView* form = application->CreateForm<TfrmCalculatorView>();
    ASSERT_NE(form->Window(), nullptr);
    EXPECT_EQ(form->Window()->objectName(), "frmCalculatorView");
    EXPECT_EQ(form->Window()->title(), "Passive View - Sample 01");
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    TCalvaroQuickApplication quick(qtArgc, argv);
    application = &quick;
    return RUN_ALL_TESTS();
}
