// CalvaroQuick as it ships, from the same libraries and entry, with the time of each step of its
// start noted (calvaro::bench::TStartupSteps).
#include "bench/startup/StartupSteps.h"
#include "view/qt/CalculatorProgram.h"
#include "view/quick/CalculatorViewU.h"
#include "view/quick/CalvaroQuickApplication.h"

#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(Calvaro_QuickPlugin)

int main(int /*argc*/, char** argv) {
    return calvaro::RunCalculatorProgram<calvaro::quick::TCalvaroQuickApplication,
                                         calvaro::quick::TfrmCalculatorView,
                                         calvaro::bench::TStartupSteps>("CalvaroQuick", argv);
}
