#pragma once

#include "testlib/runner/RunnerSettings.h"

#include <string>

namespace calvaro::runner {

// Where the runner keeps its settings: CalvaroTests.conf in the folder Calvaro of the user's
// configuration folder ($XDG_CONFIG_HOME, else ~/.config); CalvaroTests.ini in Calvaro in the
// user's roaming application-data folder, as the shell knows it, on Windows.
std::string SettingsPath();

// The runner's settings file, the runner's alone. Read once when a window opens, written as its
// presenter keeps a change and as the window closes, and only when it can be kept: a file that
// is missing (its folders can then be made), or a regular file that the runner wrote and may
// write again. Anything else (a link, a FIFO, a device, a folder, a file of other contents, one
// that cannot be read or written, a path longer than the system takes) is left as it is, and
// the window starts with its defaults and says why. Never opened through a link, and never
// waited on: a FIFO or a device is not opened at all (under Wine, a Unix link, FIFO or device
// in the file's place is no reparse point, and the Win32 calls cannot tell it from a file).
// Written whole to a new file in the same folder, which then takes the file's place; a save
// that fails leaves no folder or file of its own behind.
class TSettingsFile {
public:
    explicit TSettingsFile(std::string path);

    // The settings kept, or the defaults when there are none or they cannot be kept.
    TRunnerSettings Load();
    // Empty when the file can be kept, else why not ("<path> is a symbolic link").
    const std::string& Problem() const noexcept { return problem_; }
    // Writes the settings when the file can be kept; empty on success, else why it failed.
    std::string Save(const TRunnerSettings& settings);

    const std::string& Path() const noexcept { return path_; }

private:
    std::string path_;
    std::string problem_;
};

// The most a settings file of the runner's holds; a larger one is not the runner's.
inline constexpr std::size_t kMaxSettingsFileSize = 64 * 1024;

} // namespace calvaro::runner
