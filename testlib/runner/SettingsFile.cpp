#include "testlib/runner/SettingsFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <ranges>

#ifdef _WIN32
#include "testlib/testkit/ChildOrder.h"

#include <windows.h>
// After windows.h, which they need.
#include <knownfolders.h>
#include <shlobj.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace calvaro::runner {

namespace {

#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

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

enum class TMade : std::uint8_t { Made, WasThere, Failed };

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

#ifdef _WIN32

std::wstring Wide(const std::string& text) {
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

std::string Narrow(const std::wstring& wide) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size,
                        nullptr, nullptr);
    return text;
}

bool Exists(const std::string& path) {
    return GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Why the file in its place now cannot be kept; empty when it can, or when there is none.
std::string WhatIsThere(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return {};
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return path + " is a symbolic link";
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return path + " is not a regular file";
    return {};
}

std::optional<std::string> ReadWhole(const std::string& path, std::string& problem) {
    HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        problem = path + " cannot be read";
        return std::nullopt;
    }
    std::optional<std::string> text;
    LARGE_INTEGER size{};
    if (GetFileType(file) != FILE_TYPE_DISK) {
        problem = path + " is not a regular file";
    } else if (!GetFileSizeEx(file, &size)) {
        problem = path + " cannot be read";
    } else if (static_cast<unsigned long long>(size.QuadPart) > kMaxSettingsFileSize) {
        problem = NotOurs(path);
    } else {
        std::string buffer(static_cast<std::size_t>(size.QuadPart), '\0');
        DWORD read = 0;
        if (buffer.empty() ||
            (ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr) &&
             read == buffer.size()))
            text = std::move(buffer);
        else
            problem = path + " cannot be read";
    }
    CloseHandle(file);
    return text;
}

std::string CheckWritable(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    return (attributes & FILE_ATTRIBUTE_READONLY) ? path + " cannot be written" : std::string();
}

std::string CheckFolder(const std::string& path, const std::string& folder) {
    return IsFolder(folder) ? std::string() : path + " cannot be made in " + folder;
}

// A name of its own that no other file has, beside the file: under Wine the runner has the
// same process id in every fresh session, and a name made of it, left once by a runner killed
// while saving, would block every later save.
std::wstring NewFilePath(const std::string& path) {
    const std::string token = testkit::NewToken();
    return Wide(path) + L"." + std::wstring(token.begin(), token.end()) + L".new";
}

// Without the long-path prefix, which the runner does not use: a folder takes 12 characters
// fewer than a file, to leave room for an 8.3 name inside it.
std::string CheckLength(const std::string& path) {
    const std::size_t folderLength = Wide(Parent(path)).size();
    if (folderLength > MAX_PATH - 12)
        return "the settings' folder is " + std::to_string(folderLength) +
               " characters long; the system takes at most " + std::to_string(MAX_PATH - 12) +
               " here";
    const std::size_t newFileLength = NewFilePath(path).size();
    if (newFileLength >= MAX_PATH)
        return TooLong(Wide(path).size(), newFileLength, MAX_PATH - 1, "characters");
    return {};
}

TMade MakeFolder(const std::string& folder) {
    if (CreateDirectoryW(Wide(folder).c_str(), nullptr))
        return TMade::Made;
    return GetLastError() == ERROR_ALREADY_EXISTS ? TMade::WasThere : TMade::Failed;
}

void RemoveFolder(const std::string& folder) {
    RemoveDirectoryW(Wide(folder).c_str());
}

// The new files that runners killed while saving left beside the file. One that a runner is
// writing is held open without sharing, and stays.
void RemoveLeftNewFiles(const std::wstring& target) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((target + L".*.new").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    const std::wstring folder = target.substr(0, target.find_last_of(L'\\') + 1);
    do {
        if (!(found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
            DeleteFileW((folder + found.cFileName).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

std::string WriteAndReplace(const std::string& path, const std::string& text) {
    const std::wstring target = Wide(path);
    RemoveLeftNewFiles(target);
    const std::wstring temp = NewFilePath(path);
    HANDLE file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return path + " cannot be written";
    DWORD written = 0;
    const bool ok =
        WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
        written == text.size() && FlushFileBuffers(file);
    CloseHandle(file);
    if (!ok || !MoveFileExW(temp.c_str(), target.c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(temp.c_str());
        return path + " cannot be written";
    }
    return {};
}

#else

bool Exists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

std::string WhatIsThere(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0)
        return {};
    if (S_ISLNK(info.st_mode))
        return path + " is a symbolic link";
    if (!S_ISREG(info.st_mode))
        return path + " is not a regular file";
    return {};
}

std::optional<std::string> ReadWhole(const std::string& path, std::string& problem) {
    struct stat before {};
    if (lstat(path.c_str(), &before) != 0) {
        problem = path + " cannot be read";
        return std::nullopt;
    }
    // Neither a link followed, nor an open that waits for a writer (a FIFO).
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        problem = path + (errno == ELOOP ? " is a symbolic link" : " cannot be read");
        return std::nullopt;
    }
    std::optional<std::string> text;
    struct stat opened {};
    if (fstat(fd, &opened) != 0) {
        problem = path + " cannot be read";
    } else if (!S_ISREG(opened.st_mode) || opened.st_ino != before.st_ino ||
               opened.st_dev != before.st_dev) {
        problem = path + " is not a regular file";
    } else if (static_cast<std::size_t>(opened.st_size) > kMaxSettingsFileSize) {
        problem = NotOurs(path);
    } else {
        std::string buffer(kMaxSettingsFileSize + 1, '\0');
        std::size_t size = 0;
        while (size < buffer.size()) {
            const ssize_t got = read(fd, buffer.data() + size, buffer.size() - size);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                if (got < 0)
                    problem = path + " cannot be read";
                break;
            }
            size += static_cast<std::size_t>(got);
        }
        if (problem.empty() && size > kMaxSettingsFileSize)
            problem = NotOurs(path);
        if (problem.empty())
            text = buffer.substr(0, size);
    }
    close(fd);
    return text;
}

std::string CheckWritable(const std::string& path) {
    // Written by taking its place: the file must be writable, and so must its folder.
    if (access(path.c_str(), W_OK) != 0 || access(Parent(path).c_str(), W_OK) != 0)
        return path + " cannot be written";
    return {};
}

std::string CheckFolder(const std::string& path, const std::string& folder) {
    struct stat info {};
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        access(folder.c_str(), W_OK) != 0)
        return path + " cannot be made in " + folder;
    return {};
}

// The system takes no path of PATH_MAX bytes or more, and no name longer than its folder's
// file system does: found before a folder is made.
// The new file's path as mkostemp takes it, its last six characters to be filled in.
std::string NewFilePath(const std::string& path) {
    const std::string folder = Parent(path);
    return folder + "/." + path.substr(folder.size() + 1) + ".XXXXXX";
}

std::string CheckLength(const std::string& path) {
    const std::size_t newFileLength = NewFilePath(path).size();
    if (newFileLength >= PATH_MAX)
        return TooLong(path.size(), newFileLength, PATH_MAX - 1, "bytes");
    const std::vector<std::string> missing = MissingFolders(Parent(path), Exists);
    const std::string there = missing.empty() ? Parent(path) : Parent(missing.front());
    const long most = pathconf(there.c_str(), _PC_NAME_MAX);
    const std::size_t longest = most > 0 ? static_cast<std::size_t>(most) : NAME_MAX;
    for (std::size_t start = there == "/" ? 1 : there.size() + 1; start < path.size();) {
        const std::size_t end = std::min(path.find(kSeparator, start), path.size());
        // The file's own name leaves room for the new file's.
        const std::size_t allowed =
            end == path.size() ? longest - (newFileLength - path.size()) : longest;
        if (end - start > allowed)
            return "the settings' path has a name of " + std::to_string(end - start) +
                   " bytes; the system takes at most " + std::to_string(allowed) + " here";
        start = end + 1;
    }
    return {};
}

TMade MakeFolder(const std::string& folder) {
    if (mkdir(folder.c_str(), 0777) == 0)
        return TMade::Made;
    return errno == EEXIST ? TMade::WasThere : TMade::Failed;
}

void RemoveFolder(const std::string& folder) {
    rmdir(folder.c_str());
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

std::string WriteAndReplace(const std::string& path, const std::string& text) {
    const std::string folder = Parent(path);
    std::string temp = NewFilePath(path);
    // A name of its own, made new: never a file or a link that was there.
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return path + " cannot be written: " + std::strerror(errno);
    const bool written = WriteAll(fd, text) && fsync(fd) == 0;
    const int error = errno;
    if (close(fd) != 0 || !written) {
        unlink(temp.c_str());
        return path + " cannot be written: " + std::strerror(written ? errno : error);
    }
    // The new file takes the place of the name; whatever the name was is not written to.
    if (rename(temp.c_str(), path.c_str()) != 0) {
        const int renameError = errno;
        unlink(temp.c_str());
        return path + " cannot be written: " + std::strerror(renameError);
    }
    if (const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return {};
}

#endif

} // namespace

std::string SettingsPath() {
#ifdef _WIN32
    // The system's own answer: the variable APPDATA is only a copy of it, which anyone may set.
    PWSTR appData = nullptr;
    std::string path;
    if (SUCCEEDED(
            SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &appData)) &&
        *appData != L'\0')
        path = Narrow(appData) + "\\Calvaro\\CalvaroTests.ini";
    CoTaskMemFree(appData);
    return path;
#else
    std::string folder;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/')
        folder = config;
    else if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        folder = std::string(home) + "/.config";
    else
        return {};
    return folder + "/Calvaro/CalvaroTests.conf";
#endif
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
