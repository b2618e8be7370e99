// One application object for every test, on the offscreen platform unless told otherwise.
#include "CalvaroApplication.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    calvaro::TCalvaroApplication application(qtArgc, argv);
    return RUN_ALL_TESTS();
}
