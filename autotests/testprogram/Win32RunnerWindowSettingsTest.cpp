// The native runner window in-process under Wine, without a display: the settings and the
// place it keeps, those it leaves alone, what it says when it cannot save, and the
// presenter's texts and buttons in their own controls.
#include "autotests/testprogram/RunnerViewCases.h"
#include "autotests/testprogram/Win32RunnerWindowFixture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include <windows.h>
#include <windowsx.h>

namespace {

using namespace calvaro::win32runnertest;

// Two windows take turns over one settings file: the first changes an option, the checks and its
// place and is closed, then the second must come up with all three. The inner block ends the first
// window's lifetime before the second reads the file.
TEST_F(Win32RunnerWindow, KeepsItsOptionChecksAndPlaceBetweenRuns) {
    {
        auto window = Open();
        Click(*window, C::FailIfNoChecksBox);
        Click(*window, C::CheckNoneButton);
        // Takes x, y, width and height, while GetWindowRect below gives edges: 30 + 700 = 730 and
        // 40 + 500 = 540.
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

// The foreign file is in place before the window opens, so the window has to fall back on every
// test checked, say why, and still not write over the file when it closes.
TEST_F(Win32RunnerWindow, StartsWithItsDefaultsAndSaysSoWhenItsSettingsAreNotItsOwn) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // window reads it.
    std::ofstream(settingsPath_) << "[Unknown]\nKey=1\n";
    auto window = Open();
    EXPECT_EQ(Checks(*window), std::vector<bool>(9, true));
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the reason after it open.
    EXPECT_EQ(Text(*window, C::StatusLabel).rfind(L"Settings not saved: ", 0), 0u)
        << testing::PrintToString(Text(*window, C::StatusLabel));
    // Closing is the window's last chance to write, so the file is read back only afterwards.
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
    // A name missing from the map throws std::out_of_range, so a shared case for an unmapped
    // control fails instead of checking another one.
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
        // Every case sets the same text, so one left behind could satisfy a later case whose own
        // control was never written.
        view.SetText(c.text, "");
    }
    for (const auto& c : calvaro::viewcases::kButtonCases) {
        // Both states are set in turn, so a button that merely starts out in one of them cannot
        // pass.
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
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height; the
    // corner's screen position has to come from ClientToScreen.
    GetClientRect(window->Handle(), &client);
    POINT corner{0, 0};
    ClientToScreen(window->Handle(), &corner);
    // At 96 dpi the unit is the pixel: the client area is where it was put.
    EXPECT_EQ((RECT{corner.x, corner.y, corner.x + client.right, corner.y + client.bottom}),
              (RECT{kPlacedAt.x, kPlacedAt.y, kPlacedAt.x + kPlacedSize.width,
                    kPlacedAt.y + kPlacedSize.height}));
    // These rectangles only carry four numbers to compare: the last two are width and height, not
    // edges.
    const auto expectPlaced = [&](const calvaro::runner::TClientArea& area) {
        EXPECT_EQ((RECT{area.position.x, area.position.y, area.size.width, area.size.height}),
                  (RECT{kPlacedAt.x, kPlacedAt.y, kPlacedSize.width, kPlacedSize.height}));
    };
    expectPlaced(view.Place().shown);
    // While the window is maximised or minimised, the normal area must still be the one it was put
    // at, since that is where it goes back to.
    for (const int state : {SW_MAXIMIZE, SW_MINIMIZE}) {
        ShowWindow(window->Handle(), state);
        ProcessMessages(window->Handle());
        const calvaro::runner::TWindowPlace place = view.Place();
        EXPECT_EQ(place.maximised, state == SW_MAXIMIZE);
        EXPECT_EQ(place.minimised, state == SW_MINIMIZE);
        expectPlaced(place.normal);
        // Restored after each state, so that minimising starts from the normal window and not from
        // the maximised one.
        ShowWindow(window->Handle(), SW_RESTORE);
    }
}

TEST_F(Win32RunnerWindow, SaysInItsStatusLineWhenASaveFails) {
    auto window = Open();
    // An empty line here proves that the later message comes from the failed save and not from
    // opening.
    ASSERT_EQ(Text(*window, C::StatusLabel), L"");
    // Something takes the file's place after the window read it.
    std::filesystem::create_directory(settingsPath_);
    // Changing an option saves at once: the message is expected before the window closes.
    Click(*window, C::FailIfNoChecksBox);
    EXPECT_EQ(Text(*window, C::StatusLabel).rfind(L"Settings not saved: ", 0), 0u)
        << testing::PrintToString(Text(*window, C::StatusLabel));
    SendMessageW(window->Handle(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(std::filesystem::is_directory(settingsPath_)); // left as it was
    std::filesystem::remove(settingsPath_);
}

} // namespace
