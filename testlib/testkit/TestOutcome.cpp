/*
 * Turns problems into text for reports and counts outcomes by status; TextOfTest builds on Text,
 * while Place gives the location alone.
 */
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

std::string TTestProblem::Text() const {
    std::string text;
    if (kind == Kind::Error && !exceptionClass.empty())
        text = exceptionClass + " raised in " + step + ":\n";
    text += message;
    // A negative line means unknown, so the file stands alone. Without a file, the step is added
    // only when no heading has named it.
    if (!file.empty())
        text += line >= 0 ? "\nat " + file + ":" + std::to_string(line) : "\nat " + file;
    else if (kind == Kind::Error && exceptionClass.empty() && !step.empty())
        text += "\nin " + step;
    return text;
}

std::string TTestProblem::TextOfTest(const std::string& fullName) const {
    return fullName + (kind == Kind::Error ? ": error\n" : ": failure\n") + Text();
}

int CountOf(const std::vector<TTestOutcome>& outcomes, TTestOutcome::Status status) noexcept {
    return static_cast<int>(std::count_if(outcomes.begin(), outcomes.end(),
                                          [&](const auto& o) { return o.status == status; }));
}

} // namespace calvaro::testkit
