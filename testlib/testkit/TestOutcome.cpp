#include "testlib/testkit/TestOutcome.h"

#include <algorithm>

namespace calvaro::testkit {

std::string TTestProblem::Place() const {
    std::string place;
    if (!file.empty())
        place = line >= 0 ? file + ":" + std::to_string(line) : file;
    if (kind == Kind::Error && !step.empty())
        place = place.empty() ? "in " + step : place + ", in " + step;
    return place;
}

int CountOf(const std::vector<TTestOutcome>& outcomes, TTestOutcome::Status status) noexcept {
    return static_cast<int>(std::count_if(outcomes.begin(), outcomes.end(),
                                          [&](const auto& o) { return o.status == status; }));
}

} // namespace calvaro::testkit
