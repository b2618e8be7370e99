// The native runner window in-process under Wine, without a display: what it lists, runs and
// counts, failures told from errors, tests whose processes crash, abort or hang while the
// window goes on, copying, stopping, running the selected ones, and checking. Its runs start
// children of this program, which run the test program's tests with the fault that
// CALVARO_INJECTED_FAULT names put in place.
#include "Test/TestRegistration.h"
#include "autotests/testprogram/Win32RunnerWindowFixture.h"
#include "testlib/runner/RunnerColours.h"
#include "testlib/testkit/TestChild.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>

namespace {

using namespace calvaro::win32runnertest;

TEST_F(Win32RunnerWindow, ListsTheTwoSuitesInRegistrationOrderWithTheirTestsChecked) {
    auto window = Open();
    const HWND tree = window->Control(C::TestTree);
    const std::vector<HTREEITEM> suites = Children(tree, nullptr);
    ASSERT_EQ(suites.size(), 2u);
    EXPECT_EQ(ItemText(tree, suites[0]), L"TestICalculatorService");
    EXPECT_EQ(ItemText(tree, suites[1]), L"TestICalculatorPresenter");
    Texts service, presenter;
    for (HTREEITEM item : Children(tree, suites[0]))
        service.push_back(ItemText(tree, item));
    for (HTREEITEM item : Children(tree, suites[1]))
        presenter.push_back(ItemText(tree, item));
    EXPECT_EQ(service, (Texts{L"TestDoSum", L"TestDoDiff", L"TestDoMul", L"TestDoDiv"}));
    EXPECT_EQ(presenter, (Texts{L"testDoSimpleSum", L"testDoSimpleDiff", L"testDoSimpleMul",
                                L"testDoSimpleDiv", L"testDoDivWithDivByZeroException"}));
    EXPECT_EQ(Checks(*window), std::vector<bool>(9, true));
    EXPECT_EQ(TreeView_GetCheckState(tree, suites[0]), 1);
    EXPECT_EQ(Text(*window, C::ProgressBar), L"0 / 9");
    EXPECT_EQ(TextOf(window->Handle()), L"CalvaroTests");
}

TEST_F(Win32RunnerWindow, RunsAllAndShowsTheCountsTheTimesAndAGreenBar) {
    auto window = Open();
    ClickAndWaitForTheRun(*window, C::RunAllButton);

    EXPECT_EQ(Counts(*window), L"Tests run: 9, Failures: 0, Errors: 0");
    EXPECT_EQ(Results(*window), Texts(9, L"OK"));
    const HWND bar = window->Control(C::ProgressBar);
    EXPECT_EQ(TextOf(bar), L"9 / 9");
    EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 9);
    EXPECT_EQ(SendMessageW(bar, PBM_GETRANGE, FALSE, 0), 9);
    EXPECT_EQ(BarColour(*window), ColourRef(calvaro::runner::kPassedColour));
    EXPECT_TRUE(Problems(*window, 0).empty());
    // "TestDoSum (OK, 0.125 s)", and the run's "Time: 1.250 s".
    const std::wstring item = ItemText(window->Control(C::TestTree), TestItems(*window)[0]);
    EXPECT_TRUE(item.rfind(L"TestDoSum (OK, ", 0) == 0 && item.size() > 20 &&
                item.compare(item.size() - 3, 3, L" s)") == 0)
        << testing::PrintToString(item);
    EXPECT_EQ(Text(*window, C::TimeLabel).rfind(L"Time: ", 0), 0u);
    EXPECT_TRUE(IsWindowEnabled(window->Control(C::RunAllButton)));
    EXPECT_FALSE(IsWindowEnabled(window->Control(C::StopButton)));
}

struct FaultCase {
    const char* fault;
    const char* timeLimit;
    bool failsOnNoChecks;
    const wchar_t* counts;
    Texts results;
    const wchar_t* kind;
    const wchar_t* message; // how the first problem's message starts
    const wchar_t* place;   // where the first problem's place ends
};

const Texts kPresenterErrors = {L"OK",    L"OK",    L"OK",    L"OK",   L"Error",
                                L"Error", L"Error", L"Error", L"Error"};

// clang-format off
const FaultCase kFaultCases[] = {
    // A mock's verification failing is an error of the test, not a failure.
    {"writes-result-on-error-path", "", false, L"Tests run: 9, Failures: 0, Errors: 1",
     {L"OK", L"OK", L"OK", L"OK", L"OK", L"OK", L"OK", L"OK", L"Error"},
     L"Error", L"EMockVerifyException: CalculatorView: Unexpected call to SetCalcResult", L""},
    // The presenter tests only verify mocks: with the option each is a failure.
    {"", "", true, L"Tests run: 9, Failures: 5, Errors: 0",
     {L"OK", L"OK", L"OK", L"OK", L"Failure", L"Failure", L"Failure", L"Failure", L"Failure"},
     L"Failure", L"No checks executed in TestCase", L""},
    // A process that crashes, aborts or hangs is an error of its test; the run goes on.
    {"crashes-on-calc", "", false, L"Tests run: 9, Failures: 0, Errors: 5", kPresenterErrors,
     L"Error", L"EXCEPTION_ACCESS_VIOLATION: Access violation (0xC0000005)", L"in the test"},
    {"aborts-on-calc", "", false, L"Tests run: 9, Failures: 0, Errors: 5", kPresenterErrors,
     L"Error", L"SIGABRT: Aborted", L"in the test"},
    // Long enough for Wine to start a test process on a busy machine.
    {"hangs-on-calc", "3", false, L"Tests run: 9, Failures: 0, Errors: 5", kPresenterErrors,
     L"Error", L"timed out after 3 s", L"in the test"},
};
// clang-format on

// Each case a test of its own, so that ctest runs them side by side.
class Win32RunnerWindowProblems : public Win32RunnerWindow,
                                  public testing::WithParamInterface<FaultCase> {};

TEST_P(Win32RunnerWindowProblems, ShowsEachWithItsMessageAndPlaceAndARedBar) {
    const FaultCase& c = GetParam();
    UseFault(c.fault);
    _putenv_s("CALVARO_TEST_TIMEOUT", c.timeLimit);
    auto window = Open();
    if (c.failsOnNoChecks)
        Click(*window, C::FailIfNoChecksBox);
    ClickAndWaitForTheRun(*window, C::RunAllButton);

    EXPECT_EQ(Counts(*window), c.counts);
    EXPECT_EQ(Results(*window), c.results);
    const Texts kinds = Problems(*window, 1);
    ASSERT_FALSE(kinds.empty());
    EXPECT_EQ(kinds, Texts(kinds.size(), c.kind));
    // The first problem is selected, its message and place shown.
    const std::wstring message = Text(*window, C::MessageView);
    EXPECT_EQ(message.rfind(c.message, 0), 0u) << testing::PrintToString(message);
    const std::wstring place = Text(*window, C::PlaceView);
    const std::wstring end = c.place[0] ? c.place : L"TestCalculatorPresenterIntfU.cpp";
    EXPECT_NE(place.find(end), std::wstring::npos) << testing::PrintToString(place);
    EXPECT_TRUE(IsWindowEnabled(window->Control(C::CopyButton)));
    EXPECT_EQ(BarColour(*window), ColourRef(calvaro::runner::kFailedColour));
}

INSTANTIATE_TEST_SUITE_P(Faults, Win32RunnerWindowProblems, testing::ValuesIn(kFaultCases),
                         [](const testing::TestParamInfo<FaultCase>& info) {
                             std::string name =
                                 info.param.fault[0] ? info.param.fault : "no-checks-executed";
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

TEST_F(Win32RunnerWindow, CopiesTheSelectedProblemWithItsTestAndPlaceInWindowsLines) {
    UseFault("aborts-on-calc");
    auto window = Open();
    ClickAndWaitForTheRun(*window, C::RunAllButton);
    ASSERT_TRUE(OpenClipboard(window->Handle()));
    EmptyClipboard();
    CloseClipboard();
    Click(*window, C::CopyButton);

    ASSERT_TRUE(OpenClipboard(window->Handle()));
    const auto* text = static_cast<const wchar_t*>(GlobalLock(GetClipboardData(CF_UNICODETEXT)));
    const std::wstring copied = text ? text : L"";
    if (text)
        GlobalUnlock(GetClipboardData(CF_UNICODETEXT));
    CloseClipboard();
    EXPECT_EQ(
        copied,
        L"TestICalculatorPresenter.testDoSimpleSum: Error\r\nSIGABRT: Aborted (0x40000015)\r\n"
        L"in the test");

    // Another row's message and place are shown as it is selected.
    ListView_SetItemState(window->Control(C::ProblemList), 4, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(Problems(*window, 0)[4], L"TestICalculatorPresenter.testDoDivWithDivByZeroException");
    EXPECT_EQ(Text(*window, C::MessageView).rfind(L"SIGABRT: Aborted", 0), 0u);
}

TEST_F(Win32RunnerWindow, AnswersDuringARunAndStopsItLeavingTheRestNotRun) {
    UseFault("hangs-on-calc"); // the first presenter test runs until it is stopped
    auto window = Open();
    Click(*window, C::RunAllButton);
    ASSERT_TRUE(window->IsRunning());
    // The window's loop goes on: the bar and the counts move as tests end.
    ASSERT_TRUE(PumpUntil(*window, [&] { return Results(*window)[4] == L"Running"; }));
    EXPECT_EQ(Text(*window, C::ProgressBar), L"4 / 9");
    EXPECT_EQ(Text(*window, C::RunLabel), L"Tests run: 4");
    EXPECT_FALSE(IsWindowEnabled(window->Control(C::RunAllButton)));
    EXPECT_TRUE(IsWindowEnabled(window->Control(C::StopButton)));
    // The time goes on while the test runs.
    const std::wstring before = Text(*window, C::TimeLabel);
    EXPECT_TRUE(PumpUntil(*window, [&] { return Text(*window, C::TimeLabel) != before; }));

    Click(*window, C::StopButton);
    EXPECT_FALSE(window->IsRunning());
    EXPECT_EQ(Counts(*window), L"Tests run: 4, Failures: 0, Errors: 0");
    EXPECT_EQ(Results(*window), (Texts{L"OK", L"OK", L"OK", L"OK", L"Not run", L"Not run",
                                       L"Not run", L"Not run", L"Not run"}));
    EXPECT_TRUE(IsWindowEnabled(window->Control(C::RunAllButton)));
    EXPECT_FALSE(IsWindowEnabled(window->Control(C::StopButton)));
}

TEST_F(Win32RunnerWindow, RunsTheSelectedTestOrSuiteAndTheCheckedOnes) {
    auto window = Open();
    const HWND tree = window->Control(C::TestTree);
    TreeView_SelectItem(tree, TestItems(*window)[5]);
    ClickAndWaitForTheRun(*window, C::RunSelectedButton);
    EXPECT_EQ(Counts(*window), L"Tests run: 1, Failures: 0, Errors: 0");
    EXPECT_EQ(Results(*window), (Texts{L"", L"", L"", L"", L"", L"OK", L"", L"", L""}));

    TreeView_SelectItem(tree, Children(tree, nullptr)[0]);
    ClickAndWaitForTheRun(*window, C::RunSelectedButton);
    EXPECT_EQ(Counts(*window), L"Tests run: 4, Failures: 0, Errors: 0");

    // Space on a test's box unchecks it; on a suite's, all its tests.
    SetFocus(tree);
    TreeView_SelectItem(tree, Children(tree, nullptr)[1]);
    calvaro::win32::testing::PressKey(window->Handle(), VK_SPACE);
    TreeView_SelectItem(tree, TestItems(*window)[1]);
    calvaro::win32::testing::PressKey(window->Handle(), VK_SPACE);
    ProcessMessages(window->Handle());
    EXPECT_EQ(Checks(*window),
              (std::vector<bool>{true, false, true, true, false, false, false, false, false}));
    ClickAndWaitForTheRun(*window, C::RunCheckedButton);
    EXPECT_EQ(Counts(*window), L"Tests run: 3, Failures: 0, Errors: 0");
    EXPECT_EQ(Results(*window), (Texts{L"OK", L"", L"OK", L"OK", L"", L"", L"", L"", L""}));
}

TEST_F(Win32RunnerWindow, ChecksAllNoneOrTheFailedTestsAndFiltersTheTree) {
    UseFault("writes-result-on-error-path"); // the last presenter test ends by an error
    auto window = Open();
    ClickAndWaitForTheRun(*window, C::RunAllButton);
    Click(*window, C::CheckFailedButton);
    std::vector<bool> onlyTheLast(9, false);
    onlyTheLast.back() = true;
    EXPECT_EQ(Checks(*window), onlyTheLast);
    Click(*window, C::CheckAllButton);
    EXPECT_EQ(Checks(*window), std::vector<bool>(9, true));
    Click(*window, C::CheckNoneButton);
    EXPECT_EQ(Checks(*window), std::vector<bool>(9, false));

    SetWindowTextW(window->Control(C::FilterEdit), L"DIV");
    ProcessMessages(window->Handle());
    Texts shown;
    for (HTREEITEM item : TestItems(*window))
        shown.push_back(ItemText(window->Control(C::TestTree), item));
    // The results of the last run stay with the tests shown.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].rfind(L"TestDoDiv (OK, ", 0), 0u);
    EXPECT_EQ(shown[2].rfind(L"testDoDivWithDivByZeroException (Error, ", 0), 0u);
    EXPECT_EQ(Text(*window, C::ProgressBar), L"9 / 9");
    Click(*window, C::CheckAllButton); // checks the three shown
    SetWindowTextW(window->Control(C::FilterEdit), L"");
    ProcessMessages(window->Handle());
    EXPECT_EQ(Checks(*window),
              (std::vector<bool>{false, false, false, true, false, false, false, true, true}));
    ClickAndWaitForTheRun(*window, C::RunAllButton);
    EXPECT_EQ(Counts(*window), L"Tests run: 9, Failures: 0, Errors: 1");
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    calvaro::RegisterTests();
    if (calvaro::testkit::TTestChild::IsChild())
        return calvaro::testkit::TTestChild::Run();
    // The test program's tests run only in the window's children.
    std::string filter = GTEST_FLAG_GET(filter);
    filter += (filter.find('-') == std::string::npos ? "-" : ":") +
              std::string(calvaro::win32runnertest::kProgramSuites) + "*";
    GTEST_FLAG_SET(filter, filter);
    return RUN_ALL_TESTS();
}
