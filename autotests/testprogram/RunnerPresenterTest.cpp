// The runner window's presenter against a window in memory: what each kind of run covers and
// shows, Stop, a crash and a hang, an empty run, the buttons through a run, the failure shown
// and copied, the checks and the filter, and the settings: read, fitted, written and when.
// The probes are tests that this program runs in its own children.
#include "testlib/runner/RunnerPresenter.h"

#include "autotests/testprogram/MemoryRunnerView.h"
#include "autotests/testprogram/RunnerProbes.h"
#include "testlib/testkit/TestProcess.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using calvaro::fakes::MemoryRunnerView;
using calvaro::runner::TCheck;
using calvaro::runner::TRunnerButton;
using calvaro::runner::TRunnerPresenter;
using calvaro::runner::TRunnerText;
using calvaro::runner::TRunnerTimer;
using calvaro::testkit::TRegisteredSuite;
using Names = std::vector<std::string>;

namespace {

// The suites as the parent knows them; only the children register the probes.
std::vector<TRegisteredSuite> Suites() {
    return {{"Alpha", {"Passes", "Fails"}}, {"Beta", {"Passes", "Throws", "Crashes", "Hangs"}}};
}

const Names kAll = {"Alpha.Passes", "Alpha.Fails",  "Beta.Passes",
                    "Beta.Throws",  "Beta.Crashes", "Beta.Hangs"};

class RunnerPresenter : public testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("calvaro-presenter-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        unsetenv("CALVARO_TEST_TIMEOUT");
    }
    void TearDown() override {
        std::filesystem::remove_all(folder_);
        unsetenv("CALVARO_TEST_TIMEOUT");
    }

    std::string SettingsPath() const { return (folder_ / "runner.ini").string(); }
    void WriteSettings(const std::string& text) const { std::ofstream(SettingsPath()) << text; }
    std::string ReadSettings() const {
        std::ifstream file(SettingsPath());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    TRunnerPresenter& Open() {
        presenter_ = std::make_unique<TRunnerPresenter>(view_, Suites(), SettingsPath());
        presenter_->Open();
        return *presenter_;
    }

    // Gives the run its timer's calls until it ends; bounded.
    void RunToEnd() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (view_.timers.count(TRunnerTimer::RunStep)) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the run did not end";
            presenter_->OnTimer(TRunnerTimer::RunStep);
        }
    }
    // Gives the run its timer's calls until the test shows the result; bounded.
    void RunUntil(const std::string& test, const std::string& result) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (view_.results[test].result != result) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << test << " never " << result;
            presenter_->OnTimer(TRunnerTimer::RunStep);
        }
    }

    // The tests that show a result, and what each shows.
    std::map<std::string, std::string> Results() const {
        std::map<std::string, std::string> shown;
        for (const auto& [test, result] : view_.results)
            if (!result.result.empty())
                shown[test] = result.result;
        return shown;
    }
    std::string Counts() {
        return view_.texts[TRunnerText::RunCount] + ", " + view_.texts[TRunnerText::Failures] +
               ", " + view_.texts[TRunnerText::Errors];
    }
    // Run All, Run Checked, Run Selected, Stop.
    std::vector<bool> Buttons() {
        return {view_.enabled[TRunnerButton::RunAll], view_.enabled[TRunnerButton::RunChecked],
                view_.enabled[TRunnerButton::RunSelected], view_.enabled[TRunnerButton::Stop]};
    }

    std::filesystem::path folder_;
    MemoryRunnerView view_;
    std::unique_ptr<TRunnerPresenter> presenter_;
};

TEST_F(RunnerPresenter, OpensOnTheTreeWithEveryTestCheckedAndNothingRun) {
    Open();
    ASSERT_EQ(view_.tree.size(), 2u);
    EXPECT_EQ(view_.tree[1].key, "Beta");
    EXPECT_EQ(view_.tree[1].tests[3].key, "Beta.Hangs");
    EXPECT_EQ(view_.tree[1].tests[3].text, "Hangs");
    EXPECT_EQ(view_.checks["Alpha"], TCheck::Checked);
    EXPECT_EQ(view_.checks["Beta.Hangs"], TCheck::Checked);
    EXPECT_EQ(view_.progress.text, "0 / 6"); // what Run All would run
    EXPECT_EQ(Counts(), "Tests run: 0, Failures: 0, Errors: 0");
    EXPECT_EQ(view_.texts[TRunnerText::Time], "Time: 0.000 s");
    EXPECT_EQ(view_.texts[TRunnerText::Status], "");
    // Nothing selected: nothing for Run Selected to run.
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, true, false, false}));
    EXPECT_FALSE(view_.enabled[TRunnerButton::Copy]);
}

struct RunCase {
    const char* name;
    const char* filter;
    const char* unchecked; // a test or a suite unchecked before the run
    const char* selected;
    void (TRunnerPresenter::*run)();
    std::map<std::string, std::string> results;
    const char* counts;
};

TEST_F(RunnerPresenter, EachKindOfRunRunsAndShowsWhatItsButtonAndTheFilterSay) {
    using P = TRunnerPresenter;
    // clang-format off
    const RunCase cases[] = {
        // Runs what the filter hides, or what is unchecked: wrong coverage.
        {"all on a filter", "alpha", "Alpha.Passes", "", &P::RunAll,
         {{"Alpha.Passes", "OK"}, {"Alpha.Fails", "Failure"}}, "Tests run: 2, Failures: 1, Errors: 0"},
        {"checked", "", "Beta", "", &P::RunChecked,
         {{"Alpha.Passes", "OK"}, {"Alpha.Fails", "Failure"}}, "Tests run: 2, Failures: 1, Errors: 0"},
        {"checked on a filter", "passes", "Alpha.Passes", "", &P::RunChecked,
         {{"Beta.Passes", "OK"}}, "Tests run: 1, Failures: 0, Errors: 0"},
        // A suite selected runs its shown tests only.
        {"a selected suite", "es", "", "Beta", &P::RunSelected,
         {{"Beta.Passes", "OK"}, {"Beta.Crashes", "Error"}}, "Tests run: 2, Failures: 0, Errors: 1"},
        {"a selected test", "", "", "Beta.Throws", &P::RunSelected,
         {{"Beta.Throws", "Error"}}, "Tests run: 1, Failures: 0, Errors: 1"},
        // The selected test hidden by the filter: nothing runs.
        {"a hidden selected test", "alpha", "", "Beta.Throws", &P::RunSelected,
         {}, "Tests run: 0, Failures: 0, Errors: 0"},
    };
    // clang-format on
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        view_ = MemoryRunnerView();
        TRunnerPresenter& presenter = Open();
        presenter.SetFilter(c.filter);
        if (*c.unchecked)
            presenter.SetChecked(c.unchecked, false);
        if (*c.selected)
            presenter.Select(c.selected);
        (presenter.*c.run)();
        RunToEnd();
        EXPECT_EQ(Results(), c.results);
        EXPECT_EQ(Counts(), c.counts);
        EXPECT_EQ(view_.runsFinished, 1);
        EXPECT_TRUE(view_.timers.empty()) << "a timer left running";
        const int run = static_cast<int>(c.results.size());
        EXPECT_EQ(view_.progress.text, std::to_string(run) + " / " + std::to_string(run));
    }
}

TEST_F(RunnerPresenter, ShowsTheFirstFailureAtTheEndOnARedBarAndCopiesTheSelectedOne) {
    TRunnerPresenter& presenter = Open();
    presenter.SetFilter("alpha");
    presenter.RunAll();
    RunToEnd();
    ASSERT_EQ(view_.problems.size(), 1u);
    EXPECT_EQ(view_.problems[0].test, "Alpha.Fails");
    EXPECT_EQ(view_.selectedProblem, 0);
    EXPECT_EQ(view_.texts[TRunnerText::Message], view_.problems[0].message);
    EXPECT_NE(view_.texts[TRunnerText::Place].find("RunnerProbes.h:"), std::string::npos)
        << view_.texts[TRunnerText::Place];
    EXPECT_EQ(view_.progress.colour.red, calvaro::runner::kFailedColour.red);
    EXPECT_EQ(view_.results["Alpha.Fails"].colour.red, calvaro::runner::kFailedColour.red);
    EXPECT_EQ(view_.results["Alpha.Passes"].time.back(), 's');
    EXPECT_TRUE(view_.enabled[TRunnerButton::Copy]);
    presenter.Copy();
    EXPECT_EQ(view_.clipboard, view_.problems[0].copy);

    // No row selected: nothing to show or copy.
    presenter.SelectProblem(-1);
    view_.clipboard.clear();
    presenter.Copy();
    EXPECT_EQ(view_.clipboard, "");
    EXPECT_EQ(view_.texts[TRunnerText::Message], "");
    EXPECT_FALSE(view_.enabled[TRunnerButton::Copy]);

    // The next run starts from nothing and stays green while it passes.
    presenter.SetFilter("passes");
    presenter.RunAll();
    EXPECT_TRUE(view_.problems.empty());
    RunToEnd();
    EXPECT_EQ(Results(),
              (std::map<std::string, std::string>{{"Alpha.Passes", "OK"}, {"Beta.Passes", "OK"}}));
    EXPECT_EQ(view_.progress.colour.green, calvaro::runner::kPassedColour.green);
    EXPECT_FALSE(view_.enabled[TRunnerButton::Copy]);
}

TEST_F(RunnerPresenter, TheButtonsFollowTheRunAndStopLeavesTheRestNotRun) {
    TRunnerPresenter& presenter = Open();
    presenter.Select("Beta");
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, true, true, false}));
    presenter.RunSelected();
    EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, false, true}));
    presenter.RunAll(); // a second run does not start over the first
    RunUntil("Beta.Hangs", "Running");
    const std::string time = view_.texts[TRunnerText::Time];
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    presenter.OnTimer(TRunnerTimer::Clock);
    EXPECT_NE(view_.texts[TRunnerText::Time], time) << "the time stands while a test runs";

    presenter.Stop();
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(view_.results["Beta.Hangs"].result, "Not run");
    EXPECT_EQ(view_.results["Alpha.Passes"].result, ""); // not in this run
    EXPECT_EQ(view_.progress.text, "3 / 4");
    EXPECT_TRUE(view_.timers.empty());
    EXPECT_EQ(view_.runsFinished, 1);
    // The failures met before the stop are shown.
    EXPECT_EQ(view_.selectedProblem, 0);

    presenter.Select("");
    EXPECT_FALSE(view_.enabled[TRunnerButton::RunSelected]);
    presenter.Activate("Alpha.Passes"); // a double-click runs the item
    RunToEnd();
    EXPECT_EQ(Results(), (std::map<std::string, std::string>{{"Alpha.Passes", "OK"}}));
}

TEST_F(RunnerPresenter, ACrashAndAHangAreErrorsAndTheRunGoesOn) {
    setenv("CALVARO_TEST_TIMEOUT", "1", 1);
    TRunnerPresenter& presenter = Open();
    presenter.SetFilter("beta");
    presenter.RunAll();
    RunToEnd();
    EXPECT_EQ(Counts(), "Tests run: 4, Failures: 0, Errors: 3");
    ASSERT_EQ(view_.problems.size(), 3u);
    EXPECT_EQ(view_.problems[1].test, "Beta.Crashes");
    EXPECT_EQ(view_.problems[1].summary.rfind("SIGABRT", 0), 0u) << view_.problems[1].summary;
    EXPECT_EQ(view_.problems[2].test, "Beta.Hangs");
    EXPECT_NE(view_.problems[2].message.find("timed out"), std::string::npos);
}

TEST_F(RunnerPresenter, AnEmptyRunEndsAtOnceAtNoneOfNone) {
    TRunnerPresenter& presenter = Open();
    presenter.CheckNone();
    presenter.RunChecked();
    // Running until its first step ends it: a window waiting for the end sees it.
    EXPECT_TRUE(presenter.IsRunning());
    RunToEnd();
    EXPECT_FALSE(presenter.IsRunning());
    EXPECT_EQ(view_.progress.text, "0 / 0");
    EXPECT_EQ(view_.progress.maximum, 1); // not a busy indicator
    EXPECT_EQ(view_.progress.done, 0);
    EXPECT_EQ(view_.runsFinished, 1);
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, true, false, false}));
}

TEST_F(RunnerPresenter, ASuitesBoxSpeaksForItsShownTestsAndTakesThemAlong) {
    TRunnerPresenter& presenter = Open();
    presenter.SetChecked("Beta.Throws", false);
    EXPECT_EQ(view_.checks["Beta"], TCheck::Partial);
    presenter.SetFilter("passes");
    EXPECT_EQ(view_.checks["Beta"], TCheck::Checked); // its one shown test is
    EXPECT_FALSE(view_.shown["Beta.Throws"]);
    EXPECT_TRUE(view_.shown["Beta"]);
    EXPECT_EQ(view_.progress.text, "0 / 2");
    presenter.SetChecked("Beta", false);
    presenter.SetFilter("");
    EXPECT_TRUE(view_.shown["Beta.Throws"]);
    EXPECT_EQ(view_.checks["Beta.Passes"], TCheck::Unchecked);
    EXPECT_EQ(view_.checks["Beta.Hangs"], TCheck::Checked); // hidden, so left alone
    presenter.SetChecked("Beta", true);
    EXPECT_EQ(view_.checks["Beta"], TCheck::Checked);
    presenter.CheckNone();
    EXPECT_EQ(view_.checks["Alpha"], TCheck::Unchecked);

    // Check Failed after a run checks what failed or ended by an error.
    presenter.SetFilter("alpha");
    presenter.RunAll();
    RunToEnd();
    presenter.SetFilter("");
    presenter.CheckFailed();
    for (const std::string& test : kAll)
        EXPECT_EQ(view_.checks[test], test == "Alpha.Fails" ? TCheck::Checked : TCheck::Unchecked)
            << test;
}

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
        bool maximised, minimised;
        const char* window;
    } const cases[] = {
        {"normal", false, false, "X=10\nY=20\nWidth=600\nHeight=400\n"},
        // Saving the maximised or the iconic place would reopen it full size or off screen.
        {"maximised", true, false, "X=30\nY=40\nWidth=700\nHeight=480\n"},
        {"minimised", false, true, "X=30\nY=40\nWidth=700\nHeight=480\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(SettingsPath());
        view_ = MemoryRunnerView();
        TRunnerPresenter& presenter = Open();
        view_.place = {{{10, 20}, {600, 400}}, {{30, 40}, {700, 480}}, c.maximised, c.minimised};
        if (c.maximised || c.minimised) // where a maximised or minimised window is shown
            view_.place.shown = c.maximised
                                    ? calvaro::runner::TClientArea{{0, 0}, {1920, 1040}}
                                    : calvaro::runner::TClientArea{{-32000, -32000}, {160, 24}};
        if (!c.maximised && !c.minimised)
            view_.place.normal = view_.place.shown;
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

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (calvaro::testkit::TTestProcess::IsChild()) {
        calvaro::probes::RegisterProbes();
        return calvaro::testkit::TTestProcess::RunChild();
    }
    return RUN_ALL_TESTS();
}
