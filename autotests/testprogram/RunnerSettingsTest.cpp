// The runner's settings without a window: what it writes and reads back, what it refuses to
// read, where a window opens on its screen, the settings file on disk and where it lies.
#include "testlib/runner/RunnerSettings.h"

#include "autotests/testprogram/RunnerTestSupport.h"
#include "testlib/runner/SettingsFile.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

using calvaro::runner::TRunnerSettings;
using calvaro::runner::TSettingsFile;
using calvaro::runnertest::Names;

namespace {

// Checks, by plain calls and without a window, how settings turn into text and back, how a
// window's place is fitted to its screen and how the settings file behaves on disk. The first
// tests work on strings and structs alone. Those on the fixture each get a temporary folder of
// their own, in which links, FIFOs and folders can stand where the file belongs. They prepare the
// path, call Load, look at Problem and then call Save, whose text is empty or says what went
// wrong. The last test changes the environment of the whole process and puts it back at its end.
TEST(RunnerSettings, WhatTheRunnerWritesItReadsBack) {
    TRunnerSettings settings;
    settings.failsOnNoChecks = true;
    settings.unchecked = {"Alpha.Fails", "Beta.Hangs"};
    settings.position = calvaro::runner::TPoint{-20, 35};
    settings.size = calvaro::runner::TSize{700, 480};
    const std::string text = calvaro::runner::FormatSettings(settings);
    // The whole text is compared, so a change of order, separator or blank line fails here even
    // when the parser was changed along with the writer.
    EXPECT_EQ(text, "[Options]\nFailIfNoChecksExecuted=true\n\n[Tests]\nUnchecked=Alpha.Fails, "
                    "Beta.Hangs\n\n[Window]\nX=-20\nY=35\nWidth=700\nHeight=480\n");
    const auto read = calvaro::runner::ParseSettings(text);
    // ParseSettings returns an optional; this ends the test before the lines below would
    // dereference an empty one.
    ASSERT_TRUE(read);
    EXPECT_EQ(read->failsOnNoChecks, true);
    EXPECT_EQ(read->unchecked, settings.unchecked);
    EXPECT_EQ(read->position->x, -20);
    EXPECT_EQ(read->size->height, 480);
    // An empty list must come back as no names at all, not as one empty name.
    EXPECT_EQ(calvaro::runner::ParseSettings(calvaro::runner::FormatSettings({}))->unchecked,
              Names{});
}

// One bad line refuses the whole text, even after good ones, as the key given twice shows. The
// text with a zero byte carries its length, 11: nine for the section header, then the zero byte
// and the line feed. A view made from the bare literal would end at the zero and test something
// else.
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

// One call of PlaceWindow: what was saved, the free area as x, y, width and height, and the place
// expected. An empty placedAt means that no position may come back.
struct Placing {
    const char* what;
    std::optional<calvaro::runner::TPoint> position;
    std::optional<calvaro::runner::TSize> size;
    calvaro::runner::TRect available;
    calvaro::runner::TSize placedSize;
    std::optional<calvaro::runner::TPoint> placedAt;
};

// A saved place is moved and shrunk only as far as needed. With 500 x 400 saved at (-5000, 90000)
// on 1280 x 800, x becomes 0 and y becomes 800 - 400 = 400. The default of 760 x 640 does not fit
// 640 x 376, so nine tenths of the area are expected: 576, and 338 from 338.4.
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
        // Both sides must agree before either position is dereferenced; a mismatch ends the test,
        // with the remaining cases not run.
        ASSERT_EQ(place.position.has_value(), c.placedAt.has_value());
        if (c.placedAt) {
            EXPECT_EQ(place.position->x, c.placedAt->x);
            EXPECT_EQ(place.position->y, c.placedAt->y);
        }
    }
}

// GoogleTest makes a new fixture object for each test, so no files carry over. The Calvaro folder
// is not made here: a test starts with neither the file nor its folder.
class SettingsFile : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in this very buffer, so folder_ can be set only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "runner-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        path_ = (folder_ / "Calvaro" / "CalvaroTests.conf").string();
    }
    // remove_all deletes links themselves and does not follow them.
    void TearDown() override { std::filesystem::remove_all(folder_); }

    static std::string Read(const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // An existing file is replaced. The stream is a temporary, closed at the end of its statement,
    // so the contents can be read back at once.
    static void Write(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // The names in the settings' folder, the runner's own new files included.
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_ / "Calvaro"))
            names.push_back(entry.path().filename().string());
        // A directory iterator promises no order; sorting makes two listings comparable.
        std::sort(names.begin(), names.end());
        return names;
    }

    // What a test puts directly in here, beside the Calvaro folder, does not appear in Listing.
    std::filesystem::path folder_;
    std::string path_;
};

TEST_F(SettingsFile, MakesItsFoldersAndWritesWhatItReadsBack) {
    TSettingsFile file(path_);
    file.Load();
    // A file that does not exist yet is no problem.
    EXPECT_EQ(file.Problem(), "");
    TRunnerSettings settings;
    settings.unchecked = {"Alpha.Fails"};
    EXPECT_EQ(file.Save(settings), "");
    EXPECT_EQ(Listing(), Names{"CalvaroTests.conf"});

    // A second object must get the names from the disk, not from what the first still holds.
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
    // Load found a regular file, so Save must look at the path again at the moment it writes.
    EXPECT_EQ(file.Save({}), path_ + " is a symbolic link");
    EXPECT_EQ(Read(other), "secret\n");
    // The link itself must stay too: replacing it by a new file would spare its target but still
    // fail here.
    EXPECT_TRUE(std::filesystem::is_symlink(path_));
    EXPECT_EQ(Listing(), Names{"CalvaroTests.conf"});
}

TEST_F(SettingsFile, LeavesAloneWhatItCannotKeepAndSaysWhy) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas below can capture nothing and get the paths as
        // arguments.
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
             // The bytes are the same in each run, so a failure can be repeated: 0 first, then
             // 138, as 7919 = 31 * 251 + 138.
             for (int i = 0; i < 4096; ++i)
                 bytes += static_cast<char>((i * 7919) % 251);
             Write(path, bytes); }, " is not a settings file of the runner"},
        {"too long", [](const std::string& path, const std::filesystem::path&) {
             // A line that starts with a semicolon is a comment, so only the length, 70011 bytes,
             // can be the reason to refuse this text.
             Write(path, "[Options]\n" + std::string(70000, ';') + "\n"); },
         " is not a settings file of the runner"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so each starts by clearing away what the one before it
        // made.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "Calvaro");
        c.make(path_, folder_);
        const auto before = Listing();
        TSettingsFile file(path_);
        file.Load();
        EXPECT_EQ(file.Problem(), path_ + c.problem);
        // Load has already told the problem, so Save returns no second message and leaves the
        // folder as it was.
        EXPECT_EQ(file.Save({}), "");
        EXPECT_EQ(Listing(), before);
    }
}

TEST(SettingsPath, IsInTheUsersConfigurationFolder) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // Copied, because setenv may change or free the text that getenv pointed to.
    const std::string saved = config ? config : "";
    setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
    EXPECT_EQ(calvaro::runner::SettingsPath(), "/somewhere/config/Calvaro/CalvaroTests.conf");
    setenv("XDG_CONFIG_HOME", "relative", 1); // not a folder to trust
    EXPECT_EQ(calvaro::runner::SettingsPath(),
              std::string(std::getenv("HOME")) + "/.config/Calvaro/CalvaroTests.conf");
    // From here on config only tells whether the variable was set; one that was set but empty is
    // put back as empty, not removed.
    if (config)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

} // namespace
