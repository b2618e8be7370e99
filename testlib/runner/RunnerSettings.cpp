/*
 * Turns the settings into INI text and back, and works out from them where a window opens.
 * ParseSettings cuts the text into lines, remembers the current section and hands each key with
 * its value to ReadValue, which checks it through Whole, Names or LegacySize. The first line that
 * does not fit ends the parse with nothing, so a caller does not get half-read settings. X, Y,
 * Width and Height wait in a four-slot array until the text ends, because they may come in any
 * order. PlaceWindow then fits what was kept to the screen at hand.
 */
#include "testlib/runner/RunnerSettings.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace calvaro::runner {

namespace {

// Farther than any screen reaches; a window larger than its screen is cut to it anyway.
constexpr int kCoordinateLimit = 1 << 20;

// Takes off spaces only. A tab does not get this far, as ParseSettings refuses bytes below 0x20.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// The number must fill the text: "12px", " 12", "+12" and an empty text give nothing, and so does
// one too large for an int. Both bounds are allowed values.
std::optional<int> Whole(std::string_view text, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

bool IsNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == '/';
}

std::optional<std::vector<std::string>> Names(std::string_view text) {
    std::vector<std::string> names;
    // FormatSettings writes an empty value when every test is checked; the loop below would refuse
    // it as an empty name.
    if (text.empty() || text == "@Invalid()")
        return names;
    while (true) {
        const std::size_t comma = text.find(',');
        // Without a comma, npos makes substr take all that is left. An empty name is refused, so
        // "A.b,,C.d" and a comma at the end both fail.
        const std::string_view name = Trim(text.substr(0, comma));
        if (name.empty() || !std::all_of(name.begin(), name.end(), IsNameCharacter))
            return std::nullopt;
        names.emplace_back(name);
        if (comma == std::string_view::npos)
            return names;
        text.remove_prefix(comma + 1);
    }
}

// "@Size(640 480)"
std::optional<TSize> LegacySize(std::string_view text) {
    constexpr std::string_view kOpen = "@Size(";
    if (!text.starts_with(kOpen) || !text.ends_with(")"))
        return std::nullopt;
    // "@Size(640 480)" has 14 characters; less the 6 of the opening and the closing bracket, 7 are
    // left: "640 480". The checks above ensure at least 7 characters, so the subtraction cannot
    // wrap.
    text = text.substr(kOpen.size(), text.size() - kOpen.size() - 1);
    const std::size_t space = text.find(' ');
    if (space == std::string_view::npos)
        return std::nullopt;
    const auto width = Whole(text.substr(0, space), 1, kCoordinateLimit);
    // A second space would stay at the front of this part, and Whole refuses it.
    const auto height = Whole(text.substr(space + 1), 1, kCoordinateLimit);
    if (!width || !height)
        return std::nullopt;
    return TSize{*width, *height};
}

// False stands for an unknown key as well as a refused value; the caller treats both alike. The
// numbers of a window go to the array, not yet to the settings.
bool ReadValue(TRunnerSettings& settings, std::string_view section, std::string_view key,
               std::string_view value, std::optional<int> (&window)[4]) {
    if (section == "Options" && key == "FailIfNoChecksExecuted") {
        if (value != "true" && value != "false")
            return false;
        settings.failsOnNoChecks = value == "true";
        return true;
    }
    if (section == "Tests" && key == "Unchecked") {
        auto names = Names(value);
        if (!names)
            return false;
        settings.unchecked = std::move(*names);
        return true;
    }
    if (section != "Window")
        return false;
    if (key == "Size") {
        // Goes straight into the settings, so a Width and Height pair in the same text replaces it
        // at the end of the parse.
        settings.size = LegacySize(value);
        return settings.size.has_value();
    }
    static constexpr std::string_view kKeys[] = {"X", "Y", "Width", "Height"};
    for (int i = 0; i < 4; ++i) {
        if (key == kKeys[i]) {
            // The first two slots, X and Y, may be negative, as on a screen left of the main one;
            // a width or height is at least 1.
            window[i] = Whole(value, i < 2 ? -kCoordinateLimit : 1, kCoordinateLimit);
            return window[i].has_value();
        }
    }
    return false;
}

} // namespace

std::string FormatSettings(const TRunnerSettings& settings) {
    std::string text = "[Options]\nFailIfNoChecksExecuted=";
    text += settings.failsOnNoChecks ? "true" : "false";
    text += "\n\n[Tests]\nUnchecked=";
    for (std::size_t i = 0; i < settings.unchecked.size(); ++i)
        text += (i > 0 ? ", " : "") + settings.unchecked[i];
    text += "\n";
    if (settings.position || settings.size)
        text += "\n[Window]\n";
    if (settings.position)
        text += "X=" + std::to_string(settings.position->x) +
                "\nY=" + std::to_string(settings.position->y) + "\n";
    if (settings.size)
        text += "Width=" + std::to_string(settings.size->width) +
                "\nHeight=" + std::to_string(settings.size->height) + "\n";
    return text;
}

std::optional<TRunnerSettings> ParseSettings(std::string_view text) {
    TRunnerSettings settings;
    std::string_view section;
    // Holds "section/key", so a section may be opened again but none of its keys repeated.
    std::set<std::string, std::less<>> seen;
    std::optional<int> window[4]; // X, Y, Width, Height
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack its line feed; then all the text is taken and the loop ends.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        // Bytes from 0x80 up fail whether char is signed or not: they are either negative or above
        // 0x7e.
        if (!std::all_of(line.begin(), line.end(), [](char c) { return c >= 0x20 && c < 0x7f; }))
            return std::nullopt;
        // The test for a blank line comes first, because front() must not be called on an empty
        // one.
        if (Trim(line).empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            if (!line.ends_with(']'))
                return std::nullopt;
            // The line has at least two characters here, since "[" alone does not end with "]".
            // "[]" gives an empty name, which is refused below.
            section = line.substr(1, line.size() - 2);
            if (section != "Options" && section != "Tests" && section != "Window")
                return std::nullopt;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (section.empty() || equals == std::string_view::npos)
            return std::nullopt;
        const std::string_view key = Trim(line.substr(0, equals));
        // A key given twice is not the runner's doing.
        if (!seen.insert(std::string(section) + "/" + std::string(key)).second)
            return std::nullopt;
        if (!ReadValue(settings, section, key, Trim(line.substr(equals + 1)), window))
            return std::nullopt;
    }
    // The position and the size each come whole, or not at all.
    if (window[0].has_value() != window[1].has_value() ||
        window[2].has_value() != window[3].has_value())
        return std::nullopt;
    if (const auto x = window[0], y = window[1]; x && y)
        settings.position = TPoint{*x, *y};
    if (const auto width = window[2], height = window[3]; width && height)
        settings.size = TSize{*width, *height};
    return settings;
}

TPlace PlaceWindow(const TRunnerSettings& saved, TRect available) {
    TPlace place;
    // At least 1, so that the clamps below never get an upper bound under their lower one.
    const int freeWidth = std::max(available.width, 1);
    const int freeHeight = std::max(available.height, 1);
    if (saved.size) {
        // The size is settled before the position, which depends on it.
        place.size = {std::clamp(saved.size->width, 1, freeWidth),
                      std::clamp(saved.size->height, 1, freeHeight)};
    } else {
        // A tenth of the area is left for the frame and its title.
        place.size = {std::min(kDefaultSize.width, freeWidth * 9 / 10),
                      std::min(kDefaultSize.height, freeHeight * 9 / 10)};
    }
    if (saved.position) {
        // The farthest left edge that keeps the window inside. With an area 1920 wide from 0 and a
        // window 800 wide it is 1120, so a saved x of 1500 becomes 1120. It is not below
        // available.x, as the size was cut to the area first.
        const int right = available.x + freeWidth - place.size.width;
        const int bottom = available.y + freeHeight - place.size.height;
        place.position = TPoint{std::clamp(saved.position->x, available.x, right),
                                std::clamp(saved.position->y, available.y, bottom)};
    }
    return place;
}

} // namespace calvaro::runner
