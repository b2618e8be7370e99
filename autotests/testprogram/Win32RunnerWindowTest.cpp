// The native runner window in-process under Wine, without a display: what it lists, runs and
// counts, failures told from errors, tests whose processes crash, abort or hang while the
// window goes on, stopping, running the selected ones, checking, and the settings it keeps.
// Its runs start children of this program, which run the test program's tests with the
// fault that CALVARO_INJECTED_FAULT names put in place.
#include "Test/TestRegistration.h"
#include "autotests/testprogram/RunnerViewCases.h"
#include "autotests/win32/WindowTestSupport.h"
#include "testlib/runner/RunnerColours.h"
#include "testlib/runnerwin32/GUITestRunner.h"
#include "testlib/testkit/TestChild.h"

#include <chrono>
#include <commctrl.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include <windows.h>
#include <windowsx.h>

namespace {

using calvaro::testkit::TRegisteredSuite;
using calvaro::win32::TGUITestRunner;
using calvaro::win32::testing::ProcessMessages;
using calvaro::win32::testing::TextOf;
using C = TGUITestRunner;
using Texts = std::vector<std::wstring>;

// The test program's suites; the rest of this program's are the tests below.
constexpr char kProgramSuites[] = "TestICalculator";

// Bounded: a run of the nine tests takes a few seconds under Wine, a hanging one its limit.
constexpr auto kRunTimeout = std::chrono::seconds(60);

std::vector<TRegisteredSuite> ProgramSuites() {
    std::vector<TRegisteredSuite> suites;
    for (TRegisteredSuite& suite : calvaro::testkit::TRegisteredTests::List())
        if (suite.name.rfind(kProgramSuites, 0) == 0)
            suites.push_back(std::move(suite));
    return suites;
}

COLORREF ColourRef(calvaro::runner::TColour colour) {
    return RGB(colour.red, colour.green, colour.blue);
}

class Win32RunnerWindow : public testing::Test {
protected:
    void SetUp() override {
        settingsPath_ = std::filesystem::temp_directory_path() /
                        ("calvaro-runner-" + std::to_string(GetCurrentProcessId()) + ".ini");
        std::filesystem::remove(settingsPath_);
        UseFault("");
        _putenv_s("CALVARO_TEST_TIMEOUT", "");
    }
    void TearDown() override { std::filesystem::remove(settingsPath_); }

    // The children of this program take the fault from the environment they inherit.
    static void UseFault(const char* fault) { _putenv_s("CALVARO_INJECTED_FAULT", fault); }

    std::unique_ptr<TGUITestRunner> Open() {
        auto window = std::make_unique<TGUITestRunner>(GetModuleHandleW(nullptr), ProgramSuites(),
                                                       settingsPath_.string());
        ShowWindow(window->Handle(), SW_SHOW);
        ProcessMessages(window->Handle());
        return window;
    }

    // Pumps the window's messages until the condition holds; false when it did not in time.
    // A few at a time: while a run goes on, its timer always has a message waiting.
    static bool PumpUntil(TGUITestRunner& window, const std::function<bool()>& holds) {
        const auto deadline = std::chrono::steady_clock::now() + kRunTimeout;
        while (!holds()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            MSG message;
            for (int i = 0; i < 10 && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++i)
                if (message.message != WM_QUIT)
                    calvaro::win32::TCalvaroApplication::Dispatch(window.Handle(), message);
            Sleep(1);
        }
        return true;
    }

    static void Click(TGUITestRunner& window, C::ControlId button) {
        SendMessageW(window.Control(button), BM_CLICK, 0, 0);
    }

    static void ClickAndWaitForTheRun(TGUITestRunner& window, C::ControlId button) {
        Click(window, button);
        ASSERT_TRUE(PumpUntil(window, [&] { return !window.IsRunning(); }))
            << "the run did not end";
    }

    static std::wstring Text(TGUITestRunner& window, C::ControlId id) {
        return TextOf(window.Control(id));
    }
    static std::wstring Counts(TGUITestRunner& window) {
        return Text(window, C::RunLabel) + L", " + Text(window, C::FailuresLabel) + L", " +
               Text(window, C::ErrorsLabel);
    }

    static std::wstring ItemText(HWND tree, HTREEITEM item) {
        wchar_t text[256] = L"";
        TVITEMW data{};
        data.mask = TVIF_TEXT | TVIF_HANDLE;
        data.hItem = item;
        data.pszText = text;
        data.cchTextMax = 256;
        TreeView_GetItem(tree, &data);
        return text;
    }
    // The suites' items, and each suite's test items.
    static std::vector<HTREEITEM> Children(HWND tree, HTREEITEM parent) {
        std::vector<HTREEITEM> items;
        for (HTREEITEM item = parent ? TreeView_GetChild(tree, parent) : TreeView_GetRoot(tree);
             item != nullptr; item = TreeView_GetNextSibling(tree, item))
            items.push_back(item);
        return items;
    }
    static std::vector<HTREEITEM> TestItems(TGUITestRunner& window) {
        const HWND tree = window.Control(C::TestTree);
        std::vector<HTREEITEM> tests;
        for (HTREEITEM suite : Children(tree, nullptr))
            for (HTREEITEM test : Children(tree, suite))
                tests.push_back(test);
        return tests;
    }
    // What each test item says after its name: "OK", "Error", "Running", "Not run", or "".
    static Texts Results(TGUITestRunner& window) {
        Texts results;
        for (HTREEITEM item : TestItems(window)) {
            const std::wstring text = ItemText(window.Control(C::TestTree), item);
            const auto open = text.find(L" (");
            results.push_back(
                open == std::wstring::npos
                    ? L""
                    : text.substr(open + 2, text.find_first_of(L",)", open) - open - 2));
        }
        return results;
    }
    static std::vector<bool> Checks(TGUITestRunner& window) {
        std::vector<bool> checks;
        for (HTREEITEM item : TestItems(window))
            checks.push_back(TreeView_GetCheckState(window.Control(C::TestTree), item) == 1);
        return checks;
    }
    // The list's column of each row.
    static Texts Problems(TGUITestRunner& window, int column) {
        const HWND list = window.Control(C::ProblemList);
        Texts texts;
        for (int row = 0; row < ListView_GetItemCount(list); ++row) {
            wchar_t text[512] = L"";
            ListView_GetItemText(list, row, column, text, 512);
            texts.emplace_back(text);
        }
        return texts;
    }
    static COLORREF BarColour(TGUITestRunner& window) {
        return static_cast<COLORREF>(
            SendMessageW(window.Control(C::ProgressBar), PBM_GETBARCOLOR, 0, 0));
    }

    std::filesystem::path settingsPath_;
};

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

TEST_F(Win32RunnerWindow, KeepsItsOptionChecksAndPlaceBetweenRuns) {
    {
        auto window = Open();
        Click(*window, C::FailIfNoChecksBox);
        Click(*window, C::CheckNoneButton);
        SetWindowPos(window->Handle(), nullptr, 30, 40, 700, 500, SWP_NOZORDER);
        SendMessageW(window->Handle(), WM_CLOSE, 0, 0);
        ProcessMessages(nullptr);
        EXPECT_EQ(window->Handle(), nullptr) << "closing destroys the window";
    }
    auto window = Open();
    EXPECT_EQ(Button_GetCheck(window->Control(C::FailIfNoChecksBox)), BST_CHECKED);
    EXPECT_EQ(Checks(*window), std::vector<bool>(9, false));
    RECT place{};
    GetWindowRect(window->Handle(), &place);
    EXPECT_EQ(place, (RECT{30, 40, 730, 540}));
    EXPECT_EQ(Text(*window, C::StatusLabel), L"");
}

TEST_F(Win32RunnerWindow, StartsWithItsDefaultsAndSaysSoWhenItsSettingsAreNotItsOwn) {
    std::ofstream(settingsPath_) << "[Unknown]\nKey=1\n";
    auto window = Open();
    EXPECT_EQ(Checks(*window), std::vector<bool>(9, true));
    EXPECT_EQ(Text(*window, C::StatusLabel).rfind(L"Settings not saved: ", 0), 0u)
        << testing::PrintToString(Text(*window, C::StatusLabel));
    SendMessageW(window->Handle(), WM_CLOSE, 0, 0);
    std::ifstream kept(settingsPath_);
    std::stringstream contents;
    contents << kept.rdbuf();
    EXPECT_EQ(contents.str(), "[Unknown]\nKey=1\n"); // left as it was
}

// The Qt form's names of the controls, as the shared cases give them.
C::ControlId ControlNamed(const std::string& name) {
    static const std::map<std::string, C::ControlId> kControls = {
        {"runLabel", C::RunLabel},
        {"failuresLabel", C::FailuresLabel},
        {"errorsLabel", C::ErrorsLabel},
        {"timeLabel", C::TimeLabel},
        {"statusLabel", C::StatusLabel},
        {"messageView", C::MessageView},
        {"placeLabel", C::PlaceView},
        {"runAllButton", C::RunAllButton},
        {"runCheckedButton", C::RunCheckedButton},
        {"runSelectedButton", C::RunSelectedButton},
        {"stopButton", C::StopButton},
        {"copyButton", C::CopyButton},
    };
    return kControls.at(name);
}

TEST_F(Win32RunnerWindow, ShowsEachTextAndButtonOfThePresenterInItsOwnControl) {
    auto window = Open();
    calvaro::runner::IRunnerView& view = *window;
    for (const auto& c : calvaro::viewcases::kTextCases) {
        SCOPED_TRACE(c.control);
        view.SetText(c.text, calvaro::viewcases::kTwoLines);
        // Windows' edit boxes break lines with CR LF; a label shows the text as it is.
        EXPECT_EQ(Text(*window, ControlNamed(c.control)), ControlNamed(c.control) == C::MessageView
                                                              ? L"first line\r\nsecond line"
                                                              : L"first line\nsecond line");
        view.SetText(c.text, "");
    }
    for (const auto& c : calvaro::viewcases::kButtonCases) {
        for (const bool enabled : {true, false}) {
            view.SetEnabled(c.button, enabled);
            EXPECT_EQ(IsWindowEnabled(window->Control(ControlNamed(c.control))) != FALSE, enabled)
                << c.control;
        }
    }
}

TEST_F(Win32RunnerWindow, ReportsThePlaceItWasPutAtAndWhereItGoesBackTo) {
    auto window = Open();
    calvaro::runner::IRunnerView& view = *window;
    using calvaro::viewcases::kPlacedAt;
    using calvaro::viewcases::kPlacedSize;
    view.SetPlace(kPlacedSize, kPlacedAt);
    RECT client{};
    GetClientRect(window->Handle(), &client);
    POINT corner{0, 0};
    ClientToScreen(window->Handle(), &corner);
    // At 96 dpi the unit is the pixel: the client area is where it was put.
    EXPECT_EQ((RECT{corner.x, corner.y, corner.x + client.right, corner.y + client.bottom}),
              (RECT{kPlacedAt.x, kPlacedAt.y, kPlacedAt.x + kPlacedSize.width,
                    kPlacedAt.y + kPlacedSize.height}));
    const auto expectPlaced = [&](const calvaro::runner::TClientArea& area) {
        EXPECT_EQ((RECT{area.position.x, area.position.y, area.size.width, area.size.height}),
                  (RECT{kPlacedAt.x, kPlacedAt.y, kPlacedSize.width, kPlacedSize.height}));
    };
    expectPlaced(view.Place().shown);
    for (const int state : {SW_MAXIMIZE, SW_MINIMIZE}) {
        ShowWindow(window->Handle(), state);
        ProcessMessages(window->Handle());
        const calvaro::runner::TWindowPlace place = view.Place();
        EXPECT_EQ(place.maximised, state == SW_MAXIMIZE);
        EXPECT_EQ(place.minimised, state == SW_MINIMIZE);
        expectPlaced(place.normal);
        ShowWindow(window->Handle(), SW_RESTORE);
    }
}

TEST_F(Win32RunnerWindow, SaysInItsStatusLineWhenASaveFails) {
    auto window = Open();
    ASSERT_EQ(Text(*window, C::StatusLabel), L"");
    // Something takes the file's place after the window read it.
    std::filesystem::create_directory(settingsPath_);
    Click(*window, C::FailIfNoChecksBox);
    EXPECT_EQ(Text(*window, C::StatusLabel).rfind(L"Settings not saved: ", 0), 0u)
        << testing::PrintToString(Text(*window, C::StatusLabel));
    SendMessageW(window->Handle(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(std::filesystem::is_directory(settingsPath_)); // left as it was
    std::filesystem::remove(settingsPath_);
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    calvaro::RegisterTests();
    if (calvaro::testkit::TTestChild::IsChild())
        return calvaro::testkit::TTestChild::Run();
    // The test program's tests run only in the window's children.
    std::string filter = GTEST_FLAG_GET(filter);
    filter +=
        (filter.find('-') == std::string::npos ? "-" : ":") + std::string(kProgramSuites) + "*";
    GTEST_FLAG_SET(filter, filter);
    return RUN_ALL_TESTS();
}
