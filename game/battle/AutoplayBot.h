#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Behaviour.h"
#include "foundation/Enums.h"

namespace Varnholt {

class FighterController;
class IngameManager;

// What one autoplayed level came to.
struct AutoplayLevelResult {
    int level = 0;
    std::string result;  // "won", "lost" or "stuck" (no end within the time limit)
    int mapsCleared = 0;
    int mapCount = 0;
    int fightersDeployed = 0;
    int enemiesDestroyed = 0;
    std::array<int, FighterIDCount> deploysByKind{};  // by FighterID
    std::array<int, 3> skillsByType{};                // by SkillType
    double gameSeconds = 0;
    double wallSeconds = 0;
};

// A player for the loaded battle that touches the screen the way a finger would: it drags deploy
// slots and skill buttons to screen points, which the level flow ray-casts from the camera onto the
// ground. While the in-game view does not exist, the bot also plays the view's part: one slot per
// unlocked fighter with its cooldown, the skill cooldowns, and the all-lost countdown that ends in
// HandleCountdownFinished unless a player fighter is back in time. A revive offer is declined, and
// a battle that stalls (foes that none of our fighters can target) is quit.
// Its choices are drawn from engine::Random, so a seeded run repeats exactly.
class AutoplayBot : public engine::Behaviour {
public:
    static constexpr float RetrySeconds = 0.25f;     // after a release that deployed nothing
    static constexpr float CountdownSeconds = 5.0f;  // the in-game view's all-lost countdown
    static constexpr int SpareFighters = 2;          // deploys while players number fewer than foes + this
    static constexpr float StallSeconds = 90.0f;     // without a death or a deploy: the quit button

    void Start() override;
    void Update() override;

    int FightersDeployed() const { return fightersDeployed; }
    int SkillsDropped() const { return skillsDropped; }
    int EnemiesDestroyed() const { return enemiesDestroyed; }
    const std::array<int, FighterIDCount>& DeploysByKind() const { return deploysByKind; }
    const std::array<int, 3>& SkillsByType() const { return skillsByType; }
    bool CountdownRunning() const { return countdownLeft >= 0; }

private:
    struct Slot {
        std::string fighterName;
        FighterID fighterID = FighterID::Hangun_Soldier;
        float cooldownLeft = 0;
    };
    struct SeenEnemy {
        FighterController* fighter = nullptr;
        std::uint32_t life = 0;
        bool active = false;
    };

    void CountEnemyDeaths();
    void RunCountdown(IngameManager& flow, float dt);
    void TryDeploy(IngameManager& flow);
    void TrySkills(IngameManager& flow);
    // A touch on the near half of the battlefield, in screen pixels.
    glm::vec2 DeployPoint() const;
    // Where a fighter of that side stands on the screen, when one is in view.
    bool ScreenPointOf(const std::vector<FighterController*>& fighters, glm::vec2& point) const;

    std::vector<Slot> slots;
    std::array<float, 3> skillCooldownLeft{};  // by SkillType
    std::vector<SeenEnemy> seenEnemies;
    std::vector<FighterController*> scratch;
    float retryLeft = 0;
    float countdownLeft = -1;
    float sinceProgress = 0;
    int warningsSeen = 0;
    int fightersDeployed = 0;
    int skillsDropped = 0;
    int enemiesDestroyed = 0;
    std::array<int, FighterIDCount> deploysByKind{};
    std::array<int, 3> skillsByType{};
    int nextSlot = 0;
};

struct AutoplayOptions {
    int levels = 1;                // battles to play [Limit: >= 1]
    std::uint32_t seed = 1;        // same seed, same run
    double maxLevelSeconds = 900;  // game seconds before a level counts as stuck
};

// The headless run: a fresh player record in a temporary store, then for each level the "Ingame"
// scene played to its end on a fixed 1/60 s step with one progress line, and a summary. Returns the
// process exit code: 0, or 1 when the engine logged an error or a level got stuck.
class AutoplayRun {
public:
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    static int Play(const AutoplayOptions& options, std::ostream& out);
    // Plays the level of the saved record in the loaded "Ingame" scene; no scene change.
    static AutoplayLevelResult PlayLoadedLevel(const AutoplayOptions& options);
    // The record the run starts with: every player fighter of every kind at level 1, so each kind
    // (the drone too, which the fighter scene never offers) goes into battle, and the tutorial taken
    // as watched (there is no one to close it).
    static void SaveFirstRecord();
    static std::string FormatLevel(const AutoplayLevelResult& result);
};

}  // namespace Varnholt
