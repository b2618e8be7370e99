/*
 * Works on the settings file and its folders through POSIX calls and keeps no state between them.
 * A load checks the path's length, then what is in the file's place, reads it and asks whether it
 * may be written; with nothing there it asks about the nearest existing folder instead. A save
 * makes the missing folders, then writes a temporary file beside the target and renames it over.
 * The checks answer with a text for the user, empty when there is nothing to object to.
 */
#include "testlib/runner/SettingsFile.h"
#include "testlib/runner/SettingsFileSystem.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace calvaro::runner::files {

// stat follows links, so a link that leads nowhere counts as missing here; Load asks WhatIsThere
// too, where lstat sees the link itself.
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
    // The descriptor's inode and device are compared with those lstat gave for the name, so
    // another file put there between the two calls is refused.
    struct stat opened {};
    if (fstat(fd, &opened) != 0) {
        problem = path + " cannot be read";
    } else if (!S_ISREG(opened.st_mode) || opened.st_ino != before.st_ino ||
               opened.st_dev != before.st_dev) {
        problem = path + " is not a regular file";
    } else if (static_cast<std::size_t>(opened.st_size) > kMaxSettingsFileSize) {
        problem = NotOurs(path);
    } else {
        // One byte over the limit: a file that grew after fstat fills 65537 bytes and is refused,
        // while one of exactly 65536 passes.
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

namespace {

// The new file's path as mkostemp takes it, its last six characters to be filled in.
std::string NewFilePath(const std::string& path) {
    // The name gains a dot in front and seven characters behind, eight bytes in all: a/b.conf
    // becomes a/.b.conf.XXXXXX.
    const std::string folder = Parent(path);
    return folder + "/." + path.substr(folder.size() + 1) + ".XXXXXX";
}

} // namespace

// The system takes no path of PATH_MAX bytes or more, and no name longer than its folder's
// file system does: found before a folder is made.
std::string CheckLength(const std::string& path) {
    const std::size_t newFileLength = NewFilePath(path).size();
    if (newFileLength >= PATH_MAX)
        return TooLong(path.size(), newFileLength, PATH_MAX - 1, "bytes");
    const std::vector<std::string> missing = MissingFolders(Parent(path), Exists);
    // pathconf needs a path that exists, so the nearest existing folder answers for those still to
    // be made. With a limit of 255, a new folder's name may have 255 bytes and the file's own 247.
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
    // A name that came into being since MissingFolders looked is WasThere, not Made, so a failed
    // Save does not try to remove it.
    return errno == EEXIST ? TMade::WasThere : TMade::Failed;
}

void RemoveFolder(const std::string& folder) {
    // rmdir takes an empty folder only, so one that something was put into meanwhile stays.
    rmdir(folder.c_str());
}

namespace {

bool WriteAll(int fd, const std::string& text) {
    // write may take only part of the text, so each turn goes on from what is done.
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

} // namespace

std::string WriteAndReplace(const std::string& path, const std::string& text) {
    const std::string folder = Parent(path);
    std::string temp = NewFilePath(path);
    // A name of its own, made new: never a file or a link that was there.
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return path + " cannot be written: " + std::strerror(errno);
    // The contents reach the disk before the rename, or a crash could leave the name on an
    // incomplete file. errno is kept at once, since close may change it.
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
    // Syncing the folder makes the rename itself last. A failure here is ignored, as the new file
    // is already in place.
    if (const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return {};
}

std::string SettingsPath() {
    // A relative value counts as unset. Without a usable variable the path is empty, and Load
    // reports that there is no home folder.
    std::string folder;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/')
        folder = config;
    else if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        folder = std::string(home) + "/.config";
    else
        return {};
    return folder + "/Calvaro/CalvaroTests.conf";
}

} // namespace calvaro::runner::files
