#include "testlib/runner/SettingsFile.h"

#include "testlib/runner/SettingsFileSystem.h"

#include <ranges>
#include <vector>

namespace calvaro::runner {

namespace files {

// Works on the text alone: "/a/b" gives "/a", "/a" gives "/" and "a" gives ".". "/" and "." give
// themselves, which is how MissingFolders knows that it can go no higher.
std::string Parent(const std::string& path) {
    const std::size_t last = path.find_last_of(kSeparator);
    if (last == std::string::npos)
        return ".";
    return last == 0 ? path.substr(0, 1) : path.substr(0, last);
}

std::string NotOurs(const std::string& path) {
    return path + " is not a settings file of the runner";
}

// The longest path the runner writes is its new file's, beside the file: the settings' path
// may be as long as leaves room for it.
std::string TooLong(std::size_t length, std::size_t newFileLength, std::size_t most,
                    const char* unit) {
    return "the settings' path is " + std::to_string(length) + " " + unit +
           " long; the system takes at most " + std::to_string(most - (newFileLength - length)) +
           " here";
}

// The folders the file needs, outermost first, that are not there yet.
std::vector<std::string> MissingFolders(const std::string& folder,
                                        bool (*exists)(const std::string&)) {
    std::vector<std::string> missing;
    for (std::string at = folder; !exists(at); at = Parent(at)) {
        missing.insert(missing.begin(), at);
        if (Parent(at) == at)
            break;
    }
    return missing;
}

} // namespace files

using files::CheckFolder;
using files::CheckLength;
using files::CheckWritable;
using files::Exists;
using files::MakeFolder;
using files::MissingFolders;
using files::NotOurs;
using files::Parent;
using files::ReadWhole;
using files::RemoveFolder;
using files::TMade;
using files::WhatIsThere;
using files::WriteAndReplace;

std::string SettingsPath() {
    return files::SettingsPath();
}

TSettingsFile::TSettingsFile(std::string path)
    : path_(std::move(path)) {}

TRunnerSettings TSettingsFile::Load() {
    problem_.clear();
    if (path_.empty()) {
        problem_ = "there is no home folder to keep them in";
        return {};
    }
    if (problem_ = CheckLength(path_); !problem_.empty())
        return {};
    if (!Exists(path_) && WhatIsThere(path_).empty()) {
        // The folders to be made, up to the first one there.
        const std::vector<std::string> missing = MissingFolders(Parent(path_), Exists);
        problem_ = CheckFolder(path_, missing.empty() ? Parent(path_) : Parent(missing.front()));
        return {};
    }
    if (problem_ = WhatIsThere(path_); !problem_.empty())
        return {};
    const std::optional<std::string> text = ReadWhole(path_, problem_);
    if (!text)
        return {};
    std::optional<TRunnerSettings> settings = ParseSettings(*text);
    if (!settings) {
        problem_ = NotOurs(path_);
        return {};
    }
    if (problem_ = CheckWritable(path_); !problem_.empty())
        return {};
    return *settings;
}

std::string TSettingsFile::Save(const TRunnerSettings& settings) {
    if (!problem_.empty())
        return {};
    // A save that fails leaves no folder of its own behind.
    std::vector<std::string> made;
    const auto failed = [&made](std::string why) {
        for (const std::string& folder : std::ranges::reverse_view(made))
            RemoveFolder(folder);
        return why;
    };
    for (const std::string& folder : MissingFolders(Parent(path_), Exists)) {
        const TMade result = MakeFolder(folder);
        if (result == TMade::Failed)
            return failed(path_ + " cannot be made in " + Parent(folder));
        if (result == TMade::Made)
            made.push_back(folder);
    }
    // Something else took the file's place since it was read: it is left as it is.
    if (std::string there = WhatIsThere(path_); !there.empty())
        return failed(there);
    if (std::string why = WriteAndReplace(path_, FormatSettings(settings)); !why.empty())
        return failed(why);
    return {};
}

} // namespace calvaro::runner
