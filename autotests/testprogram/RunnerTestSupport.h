#pragma once

// What the runner's tests without a window share: the probe suites as their parent lists
// them. Their program's main (RunnerProbesMain.cpp) runs a probe in a child.
#include "testlib/testkit/RegisteredTests.h"

#include <string>
#include <vector>

namespace calvaro::runnertest {

using testkit::TRegisteredSuite;
using Names = std::vector<std::string>;

// The suites as the parent knows them; only the children register the probes
// (RunnerProbes.h). Beta's are the probes a file's tests mean to meet in a run of all.
inline std::vector<TRegisteredSuite> ProbeSuites(const Names& beta) {
    return {{"Alpha", {"Passes", "Fails"}}, {"Beta", beta}};
}

} // namespace calvaro::runnertest
