// The runner behind the runner windows, without a window: what each kind of run covers with
// the filter and the check boxes, the check rules, a run's progress and counts, and the texts
// the windows show. The probes are tests that this program runs in its own children.
#include "testlib/runner/RunnerModel.h"

#include "autotests/testprogram/RunnerProbes.h"
#include "rtl/Exception.h"
#include "testlib/runner/RunnerSettings.h"
#include "testlib/runner/RunnerTexts.h"
#include "testlib/runner/SettingsFile.h"
#include "testlib/testkit/Checks.h"
#include "testlib/testkit/TestMethod.h"
#include "testlib/testkit/TestProcess.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

using calvaro::runner::TRunnerModel;
using calvaro::runner::TRunnerSettings;
using calvaro::runner::TSettingsFile;
using calvaro::testkit::TRegisteredSuite;
using calvaro::testkit::TTestOutcome;
using calvaro::testkit::TTestProblem;
using Names = std::vector<std::string>;

namespace {

// The suites as the parent knows them; only the children register the probes.
std::vector<TRegisteredSuite> Suites() {
    return {{"Alpha", {"Passes", "Fails"}}, {"Beta", {"Passes", "Throws", "Hangs"}}};
}

// Bounded: each probe but Hangs ends at once.
void RunToEnd(TRunnerModel& model) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (model.Advance(std::chrono::milliseconds(50)))
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the run did not end";
}

Names Checked(const TRunnerModel& model) {
    Names checked;
    for (const std::string& name : model.Tests())
        if (model.IsChecked(name))
            checked.push_back(name);
    return checked;
}

struct Coverage {
    const char* filter;
    Names unchecked;
    const char* selected;
    Names all, checked, selection;
};

TEST(RunnerModel, EachKindOfRunCoversTheShownTestsOnly) {
    // clang-format off
    const Coverage cases[] = {
        {"", {}, "Alpha",
         {"Alpha.Passes", "Alpha.Fails", "Beta.Passes", "Beta.Throws", "Beta.Hangs"},
         {"Alpha.Passes", "Alpha.Fails", "Beta.Passes", "Beta.Throws", "Beta.Hangs"},
         {"Alpha.Passes", "Alpha.Fails"}},
        {"PASS", {"Beta.Passes"}, "Beta",
         {"Alpha.Passes", "Beta.Passes"}, {"Alpha.Passes"}, {"Beta.Passes"}},
        {"alpha.f", {}, "Alpha.Fails", {"Alpha.Fails"}, {"Alpha.Fails"}, {"Alpha.Fails"}},
        {"nothing", {}, "Alpha", {}, {}, {}},
        // The selected test hidden by the filter.
        {"Beta", {}, "Alpha.Fails",
         {"Beta.Passes", "Beta.Throws", "Beta.Hangs"},
         {"Beta.Passes", "Beta.Throws", "Beta.Hangs"}, {}},
    };
    // clang-format on
    for (const Coverage& c : cases) {
        SCOPED_TRACE(c.filter);
        TRunnerModel model(Suites());
        for (const std::string& name : c.unchecked)
            model.SetChecked(name, false);
        model.SetFilter(c.filter);
        EXPECT_EQ(model.AllToRun(), c.all);
        EXPECT_EQ(model.CheckedToRun(), c.checked);
        EXPECT_EQ(model.SelectedToRun(c.selected), c.selection);
        EXPECT_EQ(model.Progress().total, static_cast<int>(c.all.size()));
    }
}

TEST(RunnerModel, TheCheckButtonsChangeOnlyTheShownTests) {
    TRunnerModel model(Suites());
    model.SetFilter("beta");
    model.CheckNone();
    EXPECT_EQ(Checked(model), (Names{"Alpha.Passes", "Alpha.Fails"}));
    model.SetFilter("");
    model.CheckNone();
    model.SetFilter("passes");
    model.CheckAll();
    EXPECT_EQ(Checked(model), (Names{"Alpha.Passes", "Beta.Passes"}));
    model.SetFilter("alpha");
    model.CheckFailed(); // no run yet: none failed
    EXPECT_EQ(Checked(model), (Names{"Beta.Passes"}));
}

TEST(RunnerModel, KeepsItsOptionAndTheUncheckedTestsInItsSettings) {
    TRunnerModel model(Suites());
    model.SetFailsOnNoChecks(true);
    model.SetChecked("Beta.Throws", false);
    model.SetChecked("Alpha.Fails", false);
    const TRunnerSettings kept = model.Settings();
    EXPECT_TRUE(kept.failsOnNoChecks);
    EXPECT_EQ(kept.unchecked, (Names{"Alpha.Fails", "Beta.Throws"})); // registration order

    TRunnerModel next(Suites());
    TRunnerSettings saved = kept;
    saved.unchecked.emplace_back("Gone.Test"); // a test no longer registered
    next.ApplySettings(saved);
    EXPECT_TRUE(next.FailsOnNoChecks());
    EXPECT_EQ(Checked(next), (Names{"Alpha.Passes", "Beta.Passes", "Beta.Hangs"}));
    EXPECT_EQ(next.Settings().unchecked, kept.unchecked);
}

TEST(RunnerModel, ARunCountsItsTestsAndChecksTheFailedOnes) {
    TRunnerModel model(Suites());
    Names started;
    std::vector<TTestOutcome> ended;
    model.SetOnTestStart([&](const std::string& name) { started.push_back(name); });
    model.SetOnTestEnd([&](const TTestOutcome& outcome) { ended.push_back(outcome); });
    const Names tests = {"Alpha.Passes", "Alpha.Fails", "Beta.Passes", "Beta.Throws"};
    model.Start(tests);
    EXPECT_TRUE(model.IsRunning());
    RunToEnd(model);

    EXPECT_FALSE(model.IsRunning());
    EXPECT_EQ(started, tests);
    ASSERT_EQ(ended.size(), 4u);
    EXPECT_EQ(model.Progress().done, 4);
    EXPECT_EQ(model.Progress().total, 4);
    EXPECT_EQ(model.RunCount(), 4);
    EXPECT_EQ(model.FailureCount(), 1);
    EXPECT_EQ(model.ErrorCount(), 1);

    model.CheckFailed();
    EXPECT_EQ(Checked(model), (Names{"Alpha.Fails", "Beta.Throws"}));

    const auto error = calvaro::runner::ProblemRows(ended[3]);
    ASSERT_EQ(error.size(), 1u);
    EXPECT_EQ(error[0].test, "Beta.Throws");
    EXPECT_EQ(error[0].kind, "Error");
    EXPECT_EQ(error[0].message, "EConvertError: 'x' is not a valid integer value");
    EXPECT_EQ(error[0].summary, error[0].message);
    EXPECT_EQ(error[0].copy, "Beta.Throws: Error\nEConvertError: 'x' is not a valid integer value\n"
                             "at " +
                                 error[0].place);
}

TEST(RunnerTexts, ACopiedProblemNamesTheTestAndItsPlaceNeverAnEmptyOne) {
    // clang-format off
    const struct {
        TTestProblem problem;
        const char* copy;
    } cases[] = {
        {{TTestProblem::Kind::Failure, "expected: <1> but was: <2>\nmore", "T.cpp", 12, "", ""},
         "S.t: Failure\nexpected: <1> but was: <2>\nmore\nat T.cpp:12"},
        {{TTestProblem::Kind::Error, "boom", "T.cpp", 28, "EDivByZero", "SetUp"},
         "S.t: Error\nEDivByZero: boom\nat T.cpp:28, in SetUp"},
        // A crash has no file: its place is the step it ended.
        {{TTestProblem::Kind::Error, "SIGSEGV: Segmentation fault", "", -1, "", "the test"},
         "S.t: Error\nSIGSEGV: Segmentation fault\nin the test"},
        {{TTestProblem::Kind::Error, "the test process ended", "", -1, "", ""},
         "S.t: Error\nthe test process ended"},
    };
    // clang-format on
    for (const auto& c : cases) {
        TTestOutcome outcome;
        outcome.suite = "S";
        outcome.name = "t";
        outcome.problems = {c.problem};
        const auto rows = calvaro::runner::ProblemRows(outcome);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].copy, c.copy);
        EXPECT_EQ(rows[0].summary, rows[0].message.substr(0, rows[0].message.find('\n')));
    }
}

TEST(RunnerModel, StoppingLeavesTheRestNotRunAndTheTimeCountsWhileATestRuns) {
    TRunnerModel model(Suites());
    model.Start({"Alpha.Passes", "Beta.Hangs", "Beta.Passes"});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (model.RunCount() < 1 && std::chrono::steady_clock::now() < deadline)
        model.Advance(std::chrono::milliseconds(50));
    ASSERT_EQ(model.RunCount(), 1);
    const double before = model.Seconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_GT(model.Seconds(), before);

    EXPECT_EQ(model.Stop(), (Names{"Beta.Hangs", "Beta.Passes"}));
    EXPECT_FALSE(model.IsRunning());
    EXPECT_EQ(model.Progress().done, 1);
    EXPECT_EQ(model.Progress().total, 3);
    const double stopped = model.Seconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(model.Seconds(), stopped);
}

TEST(RunnerModel, AnEmptyRunEndsAtOnceAtNoneOfNone) {
    TRunnerModel model(Suites());
    model.CheckNone();
    model.Start(model.CheckedToRun());
    EXPECT_FALSE(model.Advance());
    EXPECT_EQ(model.Progress().done, 0);
    EXPECT_EQ(model.Progress().total, 0);
    EXPECT_EQ(calvaro::runner::ProgressText(0, 0), "0 / 0");
}

TEST(RunnerTexts, CountsTimesAndResults) {
    using namespace calvaro::runner;
    // clang-format off
    const std::pair<std::string, std::string> texts[] = {
        {RunCountText(9), "Tests run: 9"},
        {FailureCountText(0), "Failures: 0"},
        {ErrorCountText(12), "Errors: 12"},
        {TimeText(0), "Time: 0.000 s"},
        {SecondsText(1.23456), "1.235 s"},
        {SecondsText(10.5), "10.500 s"},
        {ProgressText(3, 9), "3 / 9"},
        {StatusText(TTestOutcome::Status::Passed), "OK"},
        {StatusText(TTestOutcome::Status::Failed), "Failure"},
        {StatusText(TTestOutcome::Status::Error), "Error"},
        {StatusText(TTestOutcome::Status::Skipped), "Skipped"},
        {SettingsNotSavedText("x cannot be read"), "Settings not saved: x cannot be read"},
    };
    // clang-format on
    for (const auto& [text, expected] : texts)
        EXPECT_EQ(text, expected);
}

TEST(RunnerSettings, WhatTheRunnerWritesItReadsBack) {
    TRunnerSettings settings;
    settings.failsOnNoChecks = true;
    settings.unchecked = {"Alpha.Fails", "Beta.Hangs"};
    settings.position = calvaro::runner::TPoint{-20, 35};
    settings.size = calvaro::runner::TSize{700, 480};
    const std::string text = calvaro::runner::FormatSettings(settings);
    EXPECT_EQ(text, "[Options]\nFailIfNoChecksExecuted=true\n\n[Tests]\nUnchecked=Alpha.Fails, "
                    "Beta.Hangs\n\n[Window]\nX=-20\nY=35\nWidth=700\nHeight=480\n");
    const auto read = calvaro::runner::ParseSettings(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->failsOnNoChecks, true);
    EXPECT_EQ(read->unchecked, settings.unchecked);
    EXPECT_EQ(read->position->x, -20);
    EXPECT_EQ(read->size->height, 480);
    EXPECT_EQ(calvaro::runner::ParseSettings(calvaro::runner::FormatSettings({}))->unchecked,
              Names{});
}

TEST(RunnerSettings, ReadsOnlyWhatTheRunnerWrites) {
    // clang-format off
    const std::pair<std::string_view, bool> texts[] = {
        {"", true},
        {"; a comment\r\n[Options]\r\nFailIfNoChecksExecuted=false\r\n", true},
        // As earlier runners wrote them.
        {"[Tests]\nUnchecked=@Invalid()\n[Window]\nSize=@Size(640 480)\n", true},
        {"[Tests]\nUnchecked=A.b\n", true},
        {"FailIfNoChecksExecuted=true\n", false},          // no section
        {"[Other]\nKey=1\n", false},                       // an unknown section
        {"[Options]\nColour=red\n", false},                // an unknown key
        {"[Options]\nFailIfNoChecksExecuted=1\n", false},  // not a truth value
        {"[Options]\nFailIfNoChecksExecuted=true\nFailIfNoChecksExecuted=false\n", false},
        {"[Tests]\nUnchecked=A.b, <script>\n", false},
        {"[Window]\nWidth=640\n", false},                  // half a size
        {"[Window]\nWidth=0\nHeight=480\n", false},
        {"[Window]\nWidth=99999999999\nHeight=480\n", false},
        {"[Window]\nWidth=64O\nHeight=480\n", false},
        {"[Window]\nSize=@Size(640)\n", false},
        {"[Options\n", false},
        {std::string_view("[Options]\0\n", 11), false},
        {"[Options]\nFailIfNoChecksExecuted=tr\xc3\xbc" "e\n", false},
    };
    // clang-format on
    for (const auto& [text, ours] : texts)
        EXPECT_EQ(calvaro::runner::ParseSettings(text).has_value(), ours) << text;
}

struct Placing {
    const char* what;
    std::optional<calvaro::runner::TPoint> position;
    std::optional<calvaro::runner::TSize> size;
    calvaro::runner::TRect available;
    calvaro::runner::TSize placedSize;
    std::optional<calvaro::runner::TPoint> placedAt;
};

TEST(RunnerSettings, AWindowOpensWithinTheFreeAreaOfItsScreen) {
    using calvaro::runner::TPoint;
    using calvaro::runner::TSize;
    // clang-format off
    const Placing cases[] = {
        {"the default", {}, {}, {0, 0, 1920, 1080}, {760, 640}, {}},
        // 1280 x 800 at a scale of 2, less a panel.
        {"the default, scaled", {}, {}, {0, 0, 640, 376}, {576, 338}, {}},
        {"saved", TPoint{100, 50}, TSize{700, 480}, {0, 0, 1920, 1080}, {700, 480}, TPoint{100, 50}},
        {"too large", TPoint{0, 0}, TSize{100000, 100000}, {0, 24, 1280, 776}, {1280, 776},
         TPoint{0, 24}},
        {"off to the left and below", TPoint{-5000, 90000}, TSize{500, 400}, {0, 0, 1280, 800},
         {500, 400}, TPoint{0, 400}},
        {"on a second screen", TPoint{2000, 10}, TSize{500, 400}, {1920, 0, 1280, 1024},
         {500, 400}, TPoint{2000, 10}},
    };
    // clang-format on
    for (const Placing& c : cases) {
        SCOPED_TRACE(c.what);
        TRunnerSettings saved;
        saved.position = c.position;
        saved.size = c.size;
        const calvaro::runner::TPlace place = calvaro::runner::PlaceWindow(saved, c.available);
        EXPECT_EQ(place.size.width, c.placedSize.width);
        EXPECT_EQ(place.size.height, c.placedSize.height);
        ASSERT_EQ(place.position.has_value(), c.placedAt.has_value());
        if (c.placedAt) {
            EXPECT_EQ(place.position->x, c.placedAt->x);
            EXPECT_EQ(place.position->y, c.placedAt->y);
        }
    }
}

class SettingsFile : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "runner-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        path_ = (folder_ / "Calvaro" / "CalvaroTests.conf").string();
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    static std::string Read(const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    static void Write(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // The names in the settings' folder, the runner's own new files included.
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_ / "Calvaro"))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path folder_;
    std::string path_;
};

TEST_F(SettingsFile, MakesItsFoldersAndWritesWhatItReadsBack) {
    TSettingsFile file(path_);
    file.Load();
    EXPECT_EQ(file.Problem(), "");
    TRunnerSettings settings;
    settings.unchecked = {"Alpha.Fails"};
    EXPECT_EQ(file.Save(settings), "");
    EXPECT_EQ(Listing(), Names{"CalvaroTests.conf"});

    TSettingsFile again(path_);
    EXPECT_EQ(again.Load().unchecked, Names{"Alpha.Fails"});
    EXPECT_EQ(again.Problem(), "");
}

TEST_F(SettingsFile, NeverWritesThroughALinkNotEvenOneMadeAfterItWasRead) {
    const std::filesystem::path other = folder_ / "someone-elses";
    Write(other, "secret\n");
    Write(path_, "");
    TSettingsFile file(path_);
    file.Load();
    ASSERT_EQ(file.Problem(), "");
    // The file is swapped for a link while the window is open.
    std::filesystem::remove(path_);
    std::filesystem::create_symlink(other, path_);
    EXPECT_EQ(file.Save({}), path_ + " is a symbolic link");
    EXPECT_EQ(Read(other), "secret\n");
    EXPECT_TRUE(std::filesystem::is_symlink(path_));
    EXPECT_EQ(Listing(), Names{"CalvaroTests.conf"});
}

TEST_F(SettingsFile, LeavesAloneWhatItCannotKeepAndSaysWhy) {
    struct Case {
        const char* what;
        void (*make)(const std::string& path, const std::filesystem::path& folder);
        const char* problem;
    };
    // clang-format off
    const Case cases[] = {
        {"a link", [](const std::string& path, const std::filesystem::path& folder) {
             Write(folder / "other", "[Options]\n");
             std::filesystem::create_symlink(folder / "other", path); }, " is a symbolic link"},
        {"a link to a FIFO", [](const std::string& path, const std::filesystem::path& folder) {
             ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
             std::filesystem::create_symlink(folder / "fifo", path); }, " is a symbolic link"},
        {"a FIFO", [](const std::string& path, const std::filesystem::path&) {
             ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, " is not a regular file"},
        {"a folder", [](const std::string& path, const std::filesystem::path&) {
             std::filesystem::create_directories(path); }, " is not a regular file"},
        {"random bytes", [](const std::string& path, const std::filesystem::path&) {
             std::string bytes;
             for (int i = 0; i < 4096; ++i)
                 bytes += static_cast<char>((i * 7919) % 251);
             Write(path, bytes); }, " is not a settings file of the runner"},
        {"too long", [](const std::string& path, const std::filesystem::path&) {
             Write(path, "[Options]\n" + std::string(70000, ';') + "\n"); },
         " is not a settings file of the runner"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "Calvaro");
        c.make(path_, folder_);
        const auto before = Listing();
        TSettingsFile file(path_);
        file.Load();
        EXPECT_EQ(file.Problem(), path_ + c.problem);
        EXPECT_EQ(file.Save({}), "");
        EXPECT_EQ(Listing(), before);
    }
}

TEST(SettingsPath, IsInTheUsersConfigurationFolder) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = config ? config : "";
    setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
    EXPECT_EQ(calvaro::runner::SettingsPath(), "/somewhere/config/Calvaro/CalvaroTests.conf");
    setenv("XDG_CONFIG_HOME", "relative", 1); // not a folder to trust
    EXPECT_EQ(calvaro::runner::SettingsPath(),
              std::string(std::getenv("HOME")) + "/.config/Calvaro/CalvaroTests.conf");
    if (config)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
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
