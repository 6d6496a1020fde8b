#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "autoplay/AutoplayBot.h"

namespace Varnholt {

struct AutoplayOptions {
    int levels = 1;                // battles to play, won or lost [Limit: >= 1]
    std::uint32_t seed = 1;        // same seed, same run
    double maxLevelSeconds = 900;  // game seconds before a battle counts as stuck
    std::string
        dataDirectory;  // a data folder whose saved record is played on; empty: a store of the run's own
};

// The headless run, the whole game as a player meets it: a fresh record in a store of the run's
// own (or the record saved in the given data folder, saved back there), "Home", the play button, the battle
// played by the bot through the in-game view, the coins claimed on the end-game view (doubled first with an
// ad ticket in hand), then the fighter scene to unlock or upgrade fighters as the coins cover them, or else
// home, and the next level from there. Every frame is a fixed 1/60 s step. One progress line per battle, a
// line for the coins and purchases after it, and a summary with the battles won and lost, the level reached,
// the coin total and the unlocked fighters with their levels. Returns the process exit code: 0, or 1 when the
// engine logged an error, a battle got stuck or a screen did not come up.
//
// The run stays off the network: the gift-code service (the only one a fresh record reaches) is
// replaced by one that never answers, so a run needs no connection and repeats exactly.
class AutoplayRun {
public:
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    static int Play(const AutoplayOptions& options, std::ostream& out);
    // Plays the battle of the loaded "Ingame" scene until the level flow has ended; no scene change.
    // A battle still running at the time limit is quit from the pause panel and counts as stuck, as
    // does one the bot quit as stalled.
    static AutoplayLevelResult PlayLoadedLevel(const AutoplayOptions& options);
    // On the end-game view: doubles the coins when it offers that (an ad ticket is in hand) and
    // claims them; then the fighter scene when the coins cover the menu player's next step (an
    // unlock or an upgrade), buying steps while the coins cover the next, and home. False,
    // with an error logged, when a screen does not come or a button cannot be pressed. `line` says
    // what happened: "  coins claimed 54, total 254; unlocked Player_Rifle_Soldier_0 for 300 coins".
    static bool LeaveEndGame(std::string& line);
    // "battle 3, level 2: won, maps cleared 1/1, ..."
    static std::string FormatBattle(const AutoplayLevelResult& result);
};

}  // namespace Varnholt
