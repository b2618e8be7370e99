// The runner's settings file on each system: a path the system cannot take is found before a
// folder is made, a save that fails leaves nothing of its own, and on Windows a new file left
// by a runner killed while saving blocks no later save.
#include "testlib/runner/SettingsFile.h"

#include "testlib/testkit/ChildOrder.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <sys/resource.h>
#endif

using calvaro::runner::TRunnerSettings;
using calvaro::runner::TSettingsFile;
namespace fs = std::filesystem;
using Names = std::vector<std::string>;

namespace {

#ifdef _WIN32
constexpr char kFileName[] = "CalvaroTests.ini";
#else
constexpr char kFileName[] = "CalvaroTests.conf";
#endif

class SettingsFile : public testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("calvaro-settings-" + calvaro::testkit::NewToken());
        ASSERT_TRUE(fs::create_directory(folder_));
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // The names under the folder, at any depth, relative to it.
    Names Listing() const {
        Names names;
        for (const auto& entry : fs::recursive_directory_iterator(folder_))
            names.push_back(fs::relative(entry.path(), folder_).generic_string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // A path in the folder, through folders of the names given.
    std::string PathThrough(const Names& folders) const {
        fs::path path = folder_;
        for (const std::string& name : folders)
            path /= name;
        return (path / kFileName).string();
    }

    fs::path folder_;
};

TEST_F(SettingsFile, FindsAPathTheSystemCannotTakeBeforeItMakesAFolder) {
    struct Case {
        const char* what;
        Names folders;
    };
    // clang-format off
    const Case cases[] = {
        // Made 16 folders at close, left them, and failed to save.
        {"longer than the system takes", Names(40, std::string(120, 'd'))},
        // The folders up to it were made before the name failed.
        {"a name longer than the system takes", {"ok", std::string(300, 'n')}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TSettingsFile file(PathThrough(c.folders));
        file.Load();
        EXPECT_EQ(file.Problem().rfind("the settings' ", 0), 0u) << file.Problem();
        EXPECT_EQ(file.Save({}), "");
        EXPECT_EQ(Listing(), Names{});
    }
}

#ifndef _WIN32
TEST_F(SettingsFile, SavesAtThePathOfTheLongestLengthTheSystemTakes) {
    // Folders of 200 bytes, and a last one of what is left to reach the length.
    Names folders;
    std::size_t left =
        PATH_MAX - 1 - 8 - (folder_.string().size() + 1 + std::string(kFileName).size());
    for (; left > 250; left -= 201)
        folders.emplace_back(200, 'd');
    folders.emplace_back(left - 1, 'e');
    const std::string path = PathThrough(folders);
    // Its new file, beside it, is named ".CalvaroTests.conf.XXXXXX".
    ASSERT_EQ(path.size() + 8, static_cast<std::size_t>(PATH_MAX - 1));
    TSettingsFile file(path);
    file.Load();
    EXPECT_EQ(file.Problem(), "");
    EXPECT_EQ(file.Save({}), "");
    EXPECT_TRUE(fs::is_regular_file(path));

    TSettingsFile longer(path + "x");
    longer.Load();
    EXPECT_EQ(longer.Problem(), "the settings' path is " + std::to_string(PATH_MAX - 8) +
                                    " bytes long; the system takes at most " +
                                    std::to_string(PATH_MAX - 9) + " here");
}

TEST_F(SettingsFile, ASaveThatFailsLeavesNoFolderOrFileOfItsOwn) {
    TSettingsFile file(PathThrough({"Calvaro", "deeper"}));
    file.Load();
    ASSERT_EQ(file.Problem(), "");
    // No file may grow: the write fails once the folders are made (EFBIG, not SIGXFSZ).
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit none = before;
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
    const std::string why = file.Save({});
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, handler);
    EXPECT_NE(why, "");
    EXPECT_EQ(Listing(), Names{});
}
#endif

#ifdef _WIN32
TEST_F(SettingsFile, ANewFileLeftByAKilledRunnerBlocksNoSaveAndIsCleared) {
    fs::create_directory(folder_ / "Calvaro");
    const std::string path = PathThrough({"Calvaro"});
    // The name the runner once used, the same in every fresh Wine session, and one of today's.
    const Names left = {std::string(kFileName) + "." + std::to_string(GetCurrentProcessId()) +
                            ".new",
                        std::string(kFileName) + ".0123456789abcdef0123456789abcdef.new"};
    for (const std::string& name : left)
        std::ofstream(folder_ / "Calvaro" / name) << "[Options]\n";
    // Another runner's, being written: held open without sharing, it stays.
    const std::string writing = std::string(kFileName) + ".fedcba9876543210.new";
    HANDLE held = CreateFileW((folder_ / "Calvaro" / writing).wstring().c_str(), GENERIC_WRITE, 0,
                              nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    TSettingsFile file(path);
    file.Load();
    ASSERT_EQ(file.Problem(), "");
    TRunnerSettings settings;
    settings.failsOnNoChecks = true;
    EXPECT_EQ(file.Save(settings), "");
    CloseHandle(held);

    EXPECT_EQ(Listing(),
              (Names{"Calvaro", "Calvaro/" + std::string(kFileName), "Calvaro/" + writing}));
    TSettingsFile again(path);
    EXPECT_TRUE(again.Load().failsOnNoChecks);
}

TEST(SettingsPath, IsInTheShellsRoamingApplicationDataFolderNotWhereAPPDATASays) {
    const std::string path = calvaro::runner::SettingsPath();
    EXPECT_TRUE(path.ends_with("\\Calvaro\\CalvaroTests.ini")) << path;
    const char* saved = std::getenv("APPDATA");
    const std::string appData = saved ? saved : "";
    _putenv_s("APPDATA", "C:\\somewhere-else");
    EXPECT_EQ(calvaro::runner::SettingsPath(), path);
    _putenv_s("APPDATA", appData.c_str());
}
#endif

} // namespace
