#pragma once

#include "testlib/runner/RunnerView.h"

// What both runner windows must do with what the presenter tells them: each text and each
// button reaches its own control. The windows' suites check it on their controls, found by
// these names (the Qt form's object names; the Win32 suite maps them to its identifiers).
namespace calvaro::viewcases {

struct TTextCase {
    runner::TRunnerText text;
    const char* control;
};

// clang-format off
inline constexpr TTextCase kTextCases[] = {
    // A text shown in another control than its own: the counts swapped, the status lost.
    {runner::TRunnerText::RunCount, "runLabel"},
    {runner::TRunnerText::Failures, "failuresLabel"},
    {runner::TRunnerText::Errors,   "errorsLabel"},
    {runner::TRunnerText::Time,     "timeLabel"},
    {runner::TRunnerText::Status,   "statusLabel"},
    {runner::TRunnerText::Message,  "messageView"},
    {runner::TRunnerText::Place,    "placeLabel"},
};
// clang-format on

struct TButtonCase {
    runner::TRunnerButton button;
    const char* control;
};

// clang-format off
inline constexpr TButtonCase kButtonCases[] = {
    // A button switched for another: Stop left off during a run, Copy on with nothing to copy.
    {runner::TRunnerButton::RunAll,      "runAllButton"},
    {runner::TRunnerButton::RunChecked,  "runCheckedButton"},
    {runner::TRunnerButton::RunSelected, "runSelectedButton"},
    {runner::TRunnerButton::Stop,        "stopButton"},
    {runner::TRunnerButton::Copy,        "copyButton"},
};
// clang-format on

// A message of two lines, which a control must show as two.
inline constexpr char kTwoLines[] = "first line\nsecond line";

// A place the window is put at and must report back, in the window's own unit: its frame
// taken off once, neither forgotten nor taken off twice.
inline constexpr runner::TPoint kPlacedAt{50, 60};
inline constexpr runner::TSize kPlacedSize{600, 400};

} // namespace calvaro::viewcases
