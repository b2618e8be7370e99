#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the settings file needs of the file system, one source per system: the file is kept in
// SettingsFile.cpp by the same steps on both.
namespace calvaro::runner::files {

#ifdef _WIN32
inline constexpr char kSeparator = '\\';
#else
inline constexpr char kSeparator = '/';
#endif

enum class TMade : std::uint8_t { Made, WasThere, Failed };

// The folder a path is in; "." for a bare name.
std::string Parent(const std::string& path);
// Why a file is not the runner's.
std::string NotOurs(const std::string& path);
// Why a path is too long, when the longest path written beside it, newFileLength long, would
// pass the system's most.
std::string TooLong(std::size_t length, std::size_t newFileLength, std::size_t most,
                    const char* unit);
// The folders the file needs, outermost first, that are not there yet.
std::vector<std::string> MissingFolders(const std::string& folder,
                                        bool (*exists)(const std::string&));

// The settings' path of the user who runs the program; empty when there is no place for it.
std::string SettingsPath();
bool Exists(const std::string& path);
// Why the file in its place now cannot be kept; empty when it can, or when there is none.
std::string WhatIsThere(const std::string& path);
std::optional<std::string> ReadWhole(const std::string& path, std::string& problem);
std::string CheckWritable(const std::string& path);
// Why the file cannot be made in folder, the first of its folders that is there.
std::string CheckFolder(const std::string& path, const std::string& folder);
// Why the path is too long for the system; found before a folder is made.
std::string CheckLength(const std::string& path);
TMade MakeFolder(const std::string& folder);
void RemoveFolder(const std::string& folder);
// Writes a new file beside the file and renames it into its place; why not, when it fails.
std::string WriteAndReplace(const std::string& path, const std::string& text);

} // namespace calvaro::runner::files
