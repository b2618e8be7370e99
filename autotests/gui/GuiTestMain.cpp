// One application object for every test, on the offscreen platform unless told otherwise,
// and a full stop as the decimal separator.
#include "rtl/DecimalSeparator.h"
#include "view/widgets/CalvaroApplication.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The expected texts are written with a full stop, whatever the user's locale.
    calvaro::rtl::SetDecimalSeparator(u'.');
    int qtArgc = 1;
    calvaro::widgets::TCalvaroApplication application(qtArgc, argv);
    return RUN_ALL_TESTS();
}
