#pragma once

#include "testlib/runnerwin32/RunnerDesign.h"
#include "view/win32/AccessibleName.h"

namespace calvaro::win32 {

// The runner's controls as screen readers name them, as in the Qt runner: the buttons, the
// option, the tree and the list by their captions, the counts by what they say.
// clang-format off
inline constexpr TAccessibleName kRunnerNames[] = {
    {TRunnerControls::FilterEdit,        L"Filter"},
    {TRunnerControls::CheckAllButton,    nullptr},
    {TRunnerControls::CheckNoneButton,   nullptr},
    {TRunnerControls::CheckFailedButton, nullptr},
    {TRunnerControls::FailIfNoChecksBox, nullptr},
    {TRunnerControls::TestTree,          nullptr},
    {TRunnerControls::RunAllButton,      nullptr},
    {TRunnerControls::RunCheckedButton,  nullptr},
    {TRunnerControls::RunSelectedButton, nullptr},
    {TRunnerControls::StopButton,        nullptr},
    // Its text is the count, its name fixed.
    {TRunnerControls::ProgressBar,       L"Progress"},
    {TRunnerControls::RunLabel,          nullptr},
    {TRunnerControls::FailuresLabel,     nullptr},
    {TRunnerControls::ErrorsLabel,       nullptr},
    {TRunnerControls::TimeLabel,         nullptr},
    {TRunnerControls::ProblemList,       nullptr},
    {TRunnerControls::MessageView,       L"Message"},
    {TRunnerControls::PlaceView,         L"Place"},
    {TRunnerControls::CopyButton,        nullptr},
    // What it says is news: its description.
    {TRunnerControls::StatusLabel,       L"Status", true},
};
// clang-format on

} // namespace calvaro::win32
