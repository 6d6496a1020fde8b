/*
 * Reads the argument list in two stages. A loop first turns each flag into a field of one options
 * object, then checks on the finished set refuse flags that do not go together, so the order of
 * flags on the line does not matter. Both stages fail the same way, with a message in `error` and
 * nullopt, and the first problem found ends the parse.
 */
#include "CommandLine.h"

#include <charconv>
#include <filesystem>
#include <limits>

namespace Varnholt {

namespace {

// Whole decimal numbers only: no sign, no spaces, no trailing text, inside [minimum, maximum].
template <class T>
bool ParseNumber(const std::string& text, T minimum, T maximum, T& value) {
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    unsigned long long parsed = 0;
    auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // from_chars stops quietly at the first non-digit: "12x" gives 12 with `end` on the x, so only
    // the comparison with the end of the text rejects it. A number too big for 64 bits arrives as
    // a failure.
    if (failure != std::errc() || end != text.data() + text.size()) return false;
    // The range is checked before the cast narrows the number; otherwise 4294967296 would become
    // seed 0. `minimum` must not be negative, since the cast would turn it into a huge bound.
    if (parsed < static_cast<unsigned long long>(minimum) ||
        parsed > static_cast<unsigned long long>(maximum))
        return false;
    value = static_cast<T>(parsed);
    return true;
}

}  // namespace

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine options;
    // The defaults are valid values too, so these remember whether the flag was typed: "--levels
    // 1" without --autoplay is still refused.
    bool levelsGiven = false, seedGiven = false;
    for (std::size_t i = 0; i < args.size(); i++) {
        std::string flag = args[i];
        std::string value;
        bool inlineValue = false;
        // Splits at the first '=' only, so "--data=a=b" is the flag "--data" with the value "a=b".
        if (std::size_t equals = flag.find('='); flag.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = flag.substr(equals + 1);
            flag = flag.substr(0, equals);
            inlineValue = true;
        }
        // Advancing `i` here makes the loop skip the value, which would otherwise be read as a
        // flag. The next argument is taken whatever it looks like.
        auto takeValue = [&]() -> bool {
            if (inlineValue) return true;
            if (i + 1 >= args.size()) return false;
            value = args[++i];
            return true;
        };
        if (flag == "--headless" && !inlineValue) {
            options.headless = true;
        } else if (flag == "--autoplay" && !inlineValue) {
            options.autoplay = true;
        } else if ((flag == "--help" || flag == "-h") && !inlineValue) {
            options.help = true;
        } else if (flag == "--levels") {
            if (!takeValue() || !ParseNumber(value, 1, MaxLevels, options.levels)) {
                error = "--levels needs a whole number from 1 to " + std::to_string(MaxLevels);
                return std::nullopt;
            }
            levelsGiven = true;
        } else if (flag == "--seed") {
            // The type is spelled out because the literal 0 is an int and the maximum is not, so
            // it could not be deduced.
            if (!takeValue() || !ParseNumber<std::uint32_t>(
                                    value, 0, std::numeric_limits<std::uint32_t>::max(), options.seed)) {
                error = "--seed needs a whole number from 0 to 4294967295";
                return std::nullopt;
            }
            seedGiven = true;
        } else if (flag == "--data") {
            if (!takeValue() || value.empty()) {
                error = "--data needs a folder";
                return std::nullopt;
            }
            std::error_code failure;
            if (!std::filesystem::is_directory(value, failure)) {
                error = "--data: '" + value + "' is not a folder";
                return std::nullopt;
            }
            options.dataDirectory = value;
        } else if (flag == "--screenshots") {
            if (!takeValue() || value.empty()) {
                error = "--screenshots needs a folder";
                return std::nullopt;
            }
            options.screenshotsDirectory = value;
        } else {
            error = "unknown argument '" + args[i] + "'";
            return std::nullopt;
        }
    }
    // Help skips the combination checks, but a malformed argument has already failed above.
    if (options.help) return options;
    const bool screenshots = !options.screenshotsDirectory.empty();
    if ((options.autoplay || screenshots) && !options.headless) {
        error = "--autoplay and --screenshots run with no window: add --headless";
        return std::nullopt;
    }
    // Equal means both or neither were given, and a headless run does exactly one job.
    if (options.headless && options.autoplay == screenshots) {
        error = "--headless needs one of --autoplay or --screenshots DIR";
        return std::nullopt;
    }
    if ((levelsGiven || seedGiven || !options.dataDirectory.empty()) && !options.autoplay) {
        error = "--levels, --seed and --data go with --autoplay";
        return std::nullopt;
    }
    return options;
}

// The limits are typed out in this text, so a change to MaxLevels has to be made here as well.
std::string CommandLine::Usage(const std::string& program) {
    return "usage: " + program + "  (plays in a window)\n" + "       " + program +
           " --headless --autoplay [--levels N] [--seed S] [--data DIR]\n" + "       " + program +
           " --headless --screenshots DIR\n"
           "  --headless        run with no window, the frame loop stepped at a fixed 1/60 s\n"
           "  --autoplay        let the bot play: deploys and skills through the touch path\n"
           "  --levels N        battles to play, won or lost, 1 to 100000 (default 1); a lost battle\n"
           "                    is fought again on the same level, so N battles may reach fewer levels\n"
           "  --seed S          random seed, 0 to 4294967295 (default 1); the same seed gives the same run\n"
           "  --data DIR        play on the record saved in the data folder DIR and save to it\n"
           "                    (without it the bot plays a new player's game in a store of its own)\n"
           "  --screenshots DIR write one PNG of every screen into DIR (home.png, battle.png, ...)\n";
}

}  // namespace Varnholt
