#include "rtl/Utf.h"
#include "testlib/runner/SettingsFile.h"
#include "testlib/runner/SettingsFileSystem.h"
#include "testlib/testkit/ChildOrder.h"

#include <windows.h>
// After windows.h, which they need.
#include <knownfolders.h>
#include <shlobj.h>

namespace calvaro::runner::files {

namespace {

// Windows' wide characters are UTF-16 code units, as rtl's conversions take and give them.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::wstring Wide(const std::string& text) {
    const std::u16string wide = rtl::Utf8ToUtf16(text);
    return {wide.begin(), wide.end()};
}

std::string Narrow(const std::wstring& wide) {
    return rtl::Utf16ToUtf8(
        std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size()));
}

} // namespace

bool Exists(const std::string& path) {
    return GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

namespace {

bool IsFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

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

namespace {

// A name of its own that no other file has, beside the file: under Wine the runner has the
// same process id in every fresh session, and a name made of it, left once by a runner killed
// while saving, would block every later save.
std::wstring NewFilePath(const std::string& path) {
    const std::string token = testkit::NewToken();
    return Wide(path) + L"." + std::wstring(token.begin(), token.end()) + L".new";
}

} // namespace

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

namespace {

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

} // namespace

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

std::string SettingsPath() {
    // The system's own answer: the variable APPDATA is only a copy of it, which anyone may set.
    PWSTR appData = nullptr;
    std::string path;
    if (SUCCEEDED(
            SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &appData)) &&
        *appData != L'\0')
        path = Narrow(appData) + "\\Calvaro\\CalvaroTests.ini";
    CoTaskMemFree(appData);
    return path;
}

} // namespace calvaro::runner::files
