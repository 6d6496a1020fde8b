#pragma once

#include <array>
#include <filesystem>
#include <functional>

namespace engine {
class Renderer;
}

namespace Varnholt {

// Walks a new player's game through every screen, the way a finger would, and draws each one into
// a PNG named after it, so reviewers can look at the screens without playing. The gift-code and
// clock services stay silent, so the walk needs no network.
class ScreenshotTour {
public:
    static constexpr std::array<const char*, 12> Files = {
        "loading.png", "home.png",   "settings.png", "giftcode.png", "dailyreward.png",  "leaderboard.png",
        "fighter.png", "battle.png", "pause.png",    "revive.png",   "endgame-lost.png", "endgame-won.png"};
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    // Every scene must be registered and the run's record saved (ad tickets >= 1, so the revive offer
    // and the double button come up). 0 when every file was written, else 1 with the screen that did
    // not come up in the error log.
    static int Run(engine::Renderer& renderer, const std::filesystem::path& folder);
    // The same walk without drawing: `atScreen` gets the file name (one of Files) of each screen where
    // its picture would be taken, and the walk goes on while it returns true. It may step frames. 0
    // when every screen came up and was visited, else 1.
    static int Visit(const std::function<bool(const char* file)>& atScreen);
};

}  // namespace Varnholt
