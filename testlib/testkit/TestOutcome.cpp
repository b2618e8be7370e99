#include "testlib/testkit/TestOutcome.h"

namespace testkit {

std::string TTestProblem::Place() const {
    std::string place;
    if (!file.empty())
        place = line >= 0 ? file + ":" + std::to_string(line) : file;
    if (kind == Kind::Error && !step.empty())
        place = place.empty() ? "in " + step : place + ", in " + step;
    return place;
}

} // namespace testkit
