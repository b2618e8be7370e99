#pragma once

#include "testlib/runnerwin32/GUITestRunner.h"
#include "view/win32/AccessibleName.h"

namespace calvaro::win32 {

// The runner's controls as screen readers name them, as in the Qt runner: the buttons, the
// option, the tree and the list by their captions, the counts by what they say.
// clang-format off
inline constexpr TAccessibleName kRunnerNames[] = {
    {TGUITestRunner::FilterEdit,        L"Filter"},
    {TGUITestRunner::CheckAllButton,    nullptr},
    {TGUITestRunner::CheckNoneButton,   nullptr},
    {TGUITestRunner::CheckFailedButton, nullptr},
    {TGUITestRunner::FailIfNoChecksBox, nullptr},
    {TGUITestRunner::TestTree,          nullptr},
    {TGUITestRunner::RunAllButton,      nullptr},
    {TGUITestRunner::RunCheckedButton,  nullptr},
    {TGUITestRunner::RunSelectedButton, nullptr},
    {TGUITestRunner::StopButton,        nullptr},
    // Its text is the count, its name fixed.
    {TGUITestRunner::ProgressBar,       L"Progress"},
    {TGUITestRunner::RunLabel,          nullptr},
    {TGUITestRunner::FailuresLabel,     nullptr},
    {TGUITestRunner::ErrorsLabel,       nullptr},
    {TGUITestRunner::TimeLabel,         nullptr},
    {TGUITestRunner::ProblemList,       nullptr},
    {TGUITestRunner::MessageView,       L"Message"},
    {TGUITestRunner::PlaceView,         L"Place"},
    {TGUITestRunner::CopyButton,        nullptr},
    // What it says is news: its description.
    {TGUITestRunner::StatusLabel,       L"Status", true},
};
// clang-format on

} // namespace calvaro::win32
