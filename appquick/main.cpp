// The calculator program in Qt Quick: the same presenter behind a QML window; exit code 0 when
// the window is closed.
#include "view/qt/CalculatorProgram.h"
#include "view/quick/CalculatorViewU.h"
#include "view/quick/CalvaroQuickApplication.h"

#include <QtQml/QQmlExtensionPlugin>

// The window's QML module, linked in as a static plugin.
Q_IMPORT_QML_PLUGIN(Calvaro_QuickPlugin)

int main(int /*argc*/, char** argv) {
    return calvaro::RunCalculatorProgram<calvaro::quick::TCalvaroQuickApplication,
                                         calvaro::quick::TfrmCalculatorView>("CalvaroQuick", argv);
}
