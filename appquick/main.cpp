// The calculator program in Qt Quick: the same presenter behind a QML window; exit code 0 when
// the window is closed.
#include "view/common/CalculatorProgram.h"
#include "view/quick/CalculatorViewU.h"
#include "view/quick/CalvaroQuickApplication.h"

#include <QQuickWindow>

int main(int /*argc*/, char** argv) {
    // Seven static controls in a small window: Qt Quick's software renderer draws them with no
    // graphics context to make, which halves the time to the first frame and saves some 80 MB
    // that a Mesa OpenGL driver brings in. QT_QUICK_BACKEND still chooses another.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    return calvaro::RunCalculatorProgram<calvaro::quick::TCalvaroQuickApplication,
                                         calvaro::quick::TfrmCalculatorView>("CalvaroQuick", argv);
}
