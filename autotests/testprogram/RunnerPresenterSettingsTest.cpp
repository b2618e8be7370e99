// The runner window's presenter and its settings: read, fitted to the screen, written and
// when, and left alone when they are not its own.
#include "autotests/testprogram/RunnerPresenterFixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using calvaro::fakes::MemoryRunnerView;
using calvaro::runner::TCheck;
using calvaro::runner::TRunnerPresenter;
using calvaro::runner::TRunnerText;
using calvaro::runnertest::RunnerPresenter;

namespace {

struct PlaceCase {
    const char* name;
    const char* saved;
    calvaro::runner::TRect free;
    calvaro::runner::TSize size;
    std::optional<calvaro::runner::TPoint> at;
};

TEST_F(RunnerPresenter, PutsTheWindowWhereItWasLeftFittedToItsScreen) {
    // clang-format off
    const PlaceCase cases[] = {
        // The window system places a window that kept no place.
        {"nothing saved", "", {0, 0, 1920, 1040}, {760, 640}, std::nullopt},
        {"where it was left", "[Window]\nX=30\nY=40\nWidth=700\nHeight=480\n",
         {0, 0, 1920, 1040}, {700, 480}, calvaro::runner::TPoint{30, 40}},
        // A free area that does not start at 0 (a panel at the top or left) moves nothing in it.
        {"below a panel", "[Window]\nX=30\nY=40\nWidth=700\nHeight=480\n",
         {0, 32, 1920, 1008}, {700, 480}, calvaro::runner::TPoint{30, 40}},
        {"off its screen", "[Window]\nX=-5000\nY=90000\nWidth=500\nHeight=400\n",
         {0, 32, 1280, 768}, {500, 400}, calvaro::runner::TPoint{0, 400}},
        {"larger than its screen", "[Window]\nWidth=100000\nHeight=100000\n",
         {0, 0, 1280, 768}, {1280, 768}, std::nullopt},
    };
    // clang-format on
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSettings(c.saved);
        view_ = MemoryRunnerView();
        view_.freeArea = c.free;
        Open();
        ASSERT_TRUE(view_.placedSize);
        EXPECT_EQ(view_.placedSize->width, c.size.width);
        EXPECT_EQ(view_.placedSize->height, c.size.height);
        ASSERT_EQ(view_.placedAt.has_value(), c.at.has_value());
        if (c.at) {
            EXPECT_EQ(view_.placedAt->x, c.at->x);
            EXPECT_EQ(view_.placedAt->y, c.at->y);
            // The screen it was on is the one asked for.
            EXPECT_TRUE(view_.askedNear);
        }
        EXPECT_EQ(view_.texts[TRunnerText::Status], "");
    }
}

TEST_F(RunnerPresenter, KeepsWhereTheWindowGoesBackToWhenItClosesMaximisedOrMinimised) {
    struct {
        const char* name;
        calvaro::runner::TWindowPlace place; // as the window reports it at close
        const char* window;
    } const cases[] = {
        {"normal",
         {{{10, 20}, {600, 400}}, {{10, 20}, {600, 400}}, false, false},
         "X=10\nY=20\nWidth=600\nHeight=400\n"},
        // Saving the maximised or the iconic place would reopen it full size or off screen.
        {"maximised",
         {{{0, 0}, {1920, 1040}}, {{30, 40}, {700, 480}}, true, false},
         "X=30\nY=40\nWidth=700\nHeight=480\n"},
        {"minimised",
         {{{-32000, -32000}, {160, 24}}, {{30, 40}, {700, 480}}, false, true},
         "X=30\nY=40\nWidth=700\nHeight=480\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(SettingsPath());
        view_ = MemoryRunnerView();
        TRunnerPresenter& presenter = Open();
        view_.place = c.place;
        EXPECT_EQ(presenter.Close(), "");
        const std::string saved = ReadSettings();
        EXPECT_NE(saved.find(std::string("[Window]\n") + c.window), std::string::npos) << saved;
    }
}

TEST_F(RunnerPresenter, SavesAsTheOptionOrACheckChangesAndSaysWhenItCannot) {
    TRunnerPresenter& presenter = Open();
    presenter.SetOption(true);
    EXPECT_NE(ReadSettings().find("FailIfNoChecksExecuted=true"), std::string::npos);
    presenter.SetChecked("Alpha", false);
    EXPECT_NE(ReadSettings().find("Unchecked=Alpha.Passes, Alpha.Fails"), std::string::npos);

    // Something takes the file's place after it was read: the window says so and goes on.
    std::filesystem::remove(SettingsPath());
    std::filesystem::create_directory(SettingsPath());
    presenter.SetOption(false);
    EXPECT_EQ(view_.texts[TRunnerText::Status].rfind("Settings not saved: ", 0), 0u)
        << view_.texts[TRunnerText::Status];
    EXPECT_NE(presenter.Close(), "");
    EXPECT_TRUE(std::filesystem::is_directory(SettingsPath()));
}

TEST_F(RunnerPresenter, StartsWithItsDefaultsWhenTheSettingsAreNotItsOwnAndLeavesThem) {
    WriteSettings("[Unknown]\nKey=1\n");
    TRunnerPresenter& presenter = Open();
    EXPECT_EQ(view_.texts[TRunnerText::Status].rfind("Settings not saved: ", 0), 0u);
    EXPECT_FALSE(view_.option);
    EXPECT_EQ(view_.checks["Alpha.Passes"], TCheck::Checked);
    presenter.SetOption(true);
    EXPECT_EQ(presenter.Close(), "");
    EXPECT_EQ(ReadSettings(), "[Unknown]\nKey=1\n");
}

TEST_F(RunnerPresenter, TakesTheOptionAndTheChecksFromTheSettings) {
    WriteSettings("[Options]\nFailIfNoChecksExecuted=true\n\n[Tests]\nUnchecked=Beta.Hangs\n");
    TRunnerPresenter& presenter = Open();
    EXPECT_TRUE(view_.option);
    EXPECT_EQ(view_.checks["Beta.Hangs"], TCheck::Unchecked);
    EXPECT_EQ(view_.checks["Beta"], TCheck::Partial);
    presenter.SetFilter("alpha");
    presenter.RunAll();
    RunToEnd();
    // With the option, a test without a check fails.
    EXPECT_EQ(Counts(), "Tests run: 2, Failures: 1, Errors: 0");
}

} // namespace
