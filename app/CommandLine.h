#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Varnholt {

// The program's flags. No flags: the game in a window. `--headless --autoplay [--levels N] [--seed S]
// [--data DIR]`: the bot plays with no window. `--headless --screenshots DIR`: PNG frames of a short
// off-screen run.
struct CommandLine {
    bool headless = false;
    bool autoplay = false;
    bool help = false;
    std::string screenshotsDirectory;  // empty: no screenshots
    std::string dataDirectory;         // --data: an existing folder; empty: the bot's own store
    int levels = 1;                    // [Limit: 1 .. MaxLevels]
    std::uint32_t seed = 1;            // any 32-bit value

    static constexpr int MaxLevels = 100000;

    // The flags after the program name; nullopt with `error` set for anything unknown or malformed.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage(const std::string& program);
};

}  // namespace Varnholt
