// Calvaro as it ships, from the same libraries and entry, with the time of each step of its start
// noted (calvaro::bench::TStartupSteps).
#include "bench/startup/StartupSteps.h"
#include "view/qt/CalculatorProgram.h"
#include "view/widgets/CalculatorViewU.h"
#include "view/widgets/CalvaroApplication.h"

int main(int /*argc*/, char** argv) {
    return calvaro::RunCalculatorProgram<calvaro::widgets::TCalvaroApplication,
                                         calvaro::widgets::TfrmCalculatorView,
                                         calvaro::bench::TStartupSteps>("Calvaro", argv);
}
