#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Behaviour.h"
#include "foundation/Enums.h"

namespace engine {
class Component;
}

namespace Varnholt {

class FighterController;
class FighterSlotController;
class IngameManager;
class IngameViewController;

// What one autoplayed battle came to.
struct AutoplayLevelResult {
    int battle = 0;  // its place in the run, from 1
    int level = 0;   // the level it was fought on
    // "won", "lost", or "stuck": no end within the time limit, or quit by the bot as stalled
    std::string result;
    int mapsCleared = 0;
    int mapCount = 0;
    int fightersDeployed = 0;
    int enemiesDestroyed = 0;
    std::array<int, FighterIDCount> deploysByKind{};  // by FighterID
    std::array<int, 3> skillsByType{};                // by SkillType
    double gameSeconds = 0;
    double wallSeconds = 0;
};

// A player for the loaded battle with one finger.
//
// With the battle screens up (a view manager with its in-game view) it plays them as a person
// would: pointer events go through the engine's input queue to the UI event system, one step per
// frame. A deploy presses a ready slot of the deploy bar, drags to a point on the ground and lets
// go; a skill is dragged from its button onto the foes (or, for healing, onto our own group); a
// slot scrolled out of the bar's view is brought in by dragging inside the bar. It closes the
// tutorial with its button, declines a revive with the revive view's close button, and quits a
// battle that stalls (foes none of our fighters can target) with Escape and the pause panel's quit
// button. The views run the countdown and the cooldowns.
//
// Without them (the battle on its own, in tests) it touches the level flow's drag calls directly
// and plays the in-game view's part too: one slot per unlocked fighter with its cooldown, the skill
// cooldowns, and the all-lost countdown that ends in HandleCountdownFinished unless a player
// fighter is back in time; a revive is declined and a stalled battle given up the same way.
// Its choices are drawn from engine::Random, so a seeded run repeats exactly.
class AutoplayBot : public engine::Behaviour {
public:
    static constexpr float RetrySeconds = 0.25f;     // after a release that deployed nothing
    static constexpr float CountdownSeconds = 5.0f;  // the in-game view's all-lost countdown
    static constexpr int SpareFighters = 2;          // deploys while players number fewer than foes + this
    static constexpr float StallSeconds = 90.0f;     // without a death or a deploy: the quit button
    static constexpr int SettleFrames = 2;           // after a release, before its outcome is read
    static constexpr int ScrollSettleFrames = 20;    // after a drag in the bar, for it to come to rest
    static constexpr int GroundPointTries = 8;       // draws for a ground point that no UI covers
    static constexpr int MaxScrollsPerSlot = 3;      // drags in the bar before a hidden slot is passed over

    float stallSeconds = StallSeconds;  // tests shorten it

    void Start() override;
    void Update() override;

    int FightersDeployed() const { return fightersDeployed; }
    int SkillsDropped() const { return skillsDropped; }
    int EnemiesDestroyed() const { return enemiesDestroyed; }
    int BarScrolls() const { return barScrolls; }
    const std::array<int, FighterIDCount>& DeploysByKind() const { return deploysByKind; }
    const std::array<int, 3>& SkillsByType() const { return skillsByType; }
    // The view's countdown when the views are up, else the bot's own.
    bool CountdownRunning() const;
    // True once it pressed the quit button of a stalled battle.
    bool QuitAStalledBattle() const { return quitStalled; }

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
    // One frame of the finger: where it is and whether it presses.
    struct FingerStep {
        glm::vec2 position{0.0f};
        bool pressed = false;
    };
    enum class Gesture { None, Tap, Deploy, Skill, Scroll, Pause };

    void CountEnemyDeaths();
    bool Stalled();
    void CountDeploy(FighterID fighterID);

    // --- Through the views.
    void DriveViews(IngameManager& flow, IngameViewController& view);
    void FinishGesture(IngameManager& flow, IngameViewController& view);
    bool StartTap(const engine::Component* widget);
    bool TryDeployFromBar(IngameManager& flow, IngameViewController& view);
    bool TrySkillButtons(IngameViewController& view);
    void ScrollBarTowards(IngameViewController& view, const FighterSlotController& slot);
    void QuitFromPausePanel(IngameViewController& view);

    // --- Without views.
    void PlayStandIn(IngameManager& flow, float dt);
    void RunCountdown(IngameManager& flow, float dt);
    void TryDeploy(IngameManager& flow);
    void TrySkills(IngameManager& flow);

    // A point on the near half of the battlefield, in screen pixels; with the views up, one that
    // no UI element covers (false when none came within a few draws).
    bool DeployPoint(glm::vec2& point) const;
    // Where a fighter of that side stands on the screen, when one is in view.
    bool ScreenPointOf(const std::vector<FighterController*>& fighters, glm::vec2& point) const;
    bool FoeOrFriendPoint(SkillType skill, glm::vec2& point);

    // Stand-in state.
    std::vector<Slot> slots;
    std::array<float, 3> skillCooldownLeft{};  // by SkillType, also the retry wait with the views
    float countdownLeft = -1;
    int warningsSeen = 0;

    // Finger state.
    std::deque<FingerStep> finger;
    Gesture gesture = Gesture::None;
    int settleLeft = 0;
    int deployableBefore = 0;
    FighterID gestureFighter = FighterID::Hangun_Soldier;
    SkillType gestureSkill = SkillType::Healing_Skill;
    int pausePresses = 0;  // frames waited for the pause panel; Escape goes again every so often
    int scrollsForSlot = 0;

    std::vector<SeenEnemy> seenEnemies;
    std::vector<FighterController*> scratch;
    float retryLeft = 0;
    float sinceProgress = 0;
    bool quitStalled = false;
    bool stallQuitPending = false;
    int fightersDeployed = 0;
    int skillsDropped = 0;
    int enemiesDestroyed = 0;
    int barScrolls = 0;
    std::array<int, FighterIDCount> deploysByKind{};
    std::array<int, 3> skillsByType{};
    int nextSlot = 0;
};

}  // namespace Varnholt
