#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calvaro::runner {

struct TSize {
    int width = 0;
    int height = 0;
};

struct TPoint {
    int x = 0;
    int y = 0;
};

struct TRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// What a runner window keeps between runs: its option, the tests not checked and where it was.
struct TRunnerSettings {
    bool failsOnNoChecks = false;
    // Full names, in registration order.
    std::vector<std::string> unchecked;
    std::optional<TPoint> position;
    std::optional<TSize> size;
};

// The settings as the runner writes them: an INI text of known sections and keys.
//   [Options]  FailIfNoChecksExecuted=true|false
//   [Tests]    Unchecked=Suite.test, Suite.test
//   [Window]   X=, Y=, Width=, Height= (whole numbers)
std::string FormatSettings(const TRunnerSettings& settings);
// Nothing when the text is not one the runner wrote: an unknown section or key, a value out of
// its bounds, a byte that is not printable ASCII. Also reads the size as earlier runners wrote
// it ("Size=@Size(640 480)", "Unchecked=@Invalid()").
std::optional<TRunnerSettings> ParseSettings(std::string_view text);

// The window's size when nothing was kept.
inline constexpr TSize kDefaultSize{760, 640};

// Where a window opens on a screen whose free area is `available`: the saved size, or the
// default one, made to fit that area (the default leaving room for a frame around it), and a
// saved position moved so that the window lies inside it. Without a saved position the window
// system places it.
struct TPlace {
    TSize size;
    std::optional<TPoint> position;
};
TPlace PlaceWindow(const TRunnerSettings& saved, TRect available);

} // namespace calvaro::runner
