// The calculator program: one window, exit code 0 when it is closed.
#include "view/qt/CalculatorProgram.h"
#include "view/widgets/CalculatorViewU.h"
#include "view/widgets/CalvaroApplication.h"

int main(int /*argc*/, char** argv) {
    return calvaro::RunCalculatorProgram<calvaro::widgets::TCalvaroApplication,
                                         calvaro::widgets::TfrmCalculatorView>("Calvaro", argv);
}
