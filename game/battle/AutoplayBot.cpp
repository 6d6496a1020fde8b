/*
 * Plays battles without a player and reports how they went. On each frame the bot runs its timers,
 * declines revives, watches the countdown, and deploys fighters and skills through the level
 * flow's own drag and end-drag calls. PlayLoadedLevel puts a bot into the loaded scene and steps
 * the loop until the flow ends or the time limit passes. Play wraps that in a temporary store, a
 * seeded generator and a scene load per battle, then sums the results. The record has to be saved
 * before a battle starts, because the bot fills its slots from the unlocked fighters.
 */
#include "battle/AutoplayBot.h"

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "battle/BattleScene.h"
#include "battle/BattleViews.h"
#include "battle/IngameManager.h"
#include "battle/PoolManager.h"
#include "battle/fighters/FighterController.h"
#include "battle/world/CameraParentController.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "foundation/PlayerDataHandler.h"
#include "foundation/configs/FighterConfigs.h"

namespace Varnholt {

namespace {

constexpr const char* FirstTankName = "Player_Tank_Vehicle_0";
constexpr FighterPool AllPools[] = {FighterPool::Soldier, FighterPool::Tank, FighterPool::Drone,
                                    FighterPool::RocketVehicle, FighterPool::NuclearVehicle};

// The times come from the current level's configuration. Without one the result is 0, which leaves
// the skill ready again on the next frame.
float SkillCooldown(const IngameManager& flow, SkillType skill) {
    const LevelConfiguration* band = flow.CurrentLevelConfigs();
    if (!band) return 0;
    switch (skill) {
        case SkillType::Healing_Skill:
            return band->HealingSkillCooldown();
        case SkillType::Slamming_Skill:
            return band->SlammingSkillCooldown();
        case SkillType::Lightning_Skill:
            return band->LightningSkillCooldown();
    }
    return 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The bot.

void AutoplayBot::Start() {
    // The slots are a copy taken once, with no cooldown running, so a fighter unlocked during the
    // battle would not join it.
    for (const FighterData& fighter : PlayerDataHandler::GetUnlockedFighters())
        slots.push_back({fighter.FighterName, fighter.FighterID, 0.0f});
    // Each level starts its round of the deploy bar somewhere else, so every kind gets its turn.
    if (!slots.empty()) nextSlot = engine::Random::Range(0, static_cast<int>(slots.size()));
}

// The early returns decide what runs when. Timers run down on every frame that has a flow, the
// countdown and the stall clock only while the battle is being played, and deploying and skills
// only while the camera also stands still.
void AutoplayBot::Update() {
    IngameManager* flow = IngameManager::Instance();
    if (!flow) return;
    const float dt = engine::Time::deltaTime;
    CountEnemyDeaths();
    // Timers are left to run below zero; zero or less means ready.
    for (Slot& slot : slots) slot.cooldownLeft -= dt;
    for (float& left : skillCooldownLeft) left -= dt;
    retryLeft -= dt;

    // Nothing here pays for a revive; the offer is declined at once.
    if (flow->IngameState() == IngameState::Ingame_Revive) {
        flow->GameOver();
        return;
    }
    if (flow->IngameState() != IngameState::Ingame_Playing) return;
    RunCountdown(*flow, dt);
    // A battle where nothing has fallen and nothing could be deployed for a long while (foes that
    // no fighter of ours can target) is given up with the in-game view's quit button.
    sinceProgress += dt;
    if (sinceProgress >= StallSeconds) {
        // Cleared before the call, so if the battle goes on regardless, the next attempt comes
        // only after another full StallSeconds.
        sinceProgress = 0;
        flow->HandleCountdownFinished();
        return;
    }
    // The in-game view takes no touches while the camera glides to the next map.
    if (CameraParentController* rig = flow->CameraParentController(); rig && rig->IsMoving) return;
    TryDeploy(*flow);
    TrySkills(*flow);
}

void AutoplayBot::CountEnemyDeaths() {
    PoolManager* pool = PoolManager::Instance();
    if (!pool) return;
    std::size_t index = 0;
    for (FighterPool kind : AllPools)
        for (FighterController* fighter : pool->FighterList(kind)) {
            if (fighter->FighterType() != FighterType::Enemy_Fighter) continue;
            if (index == seenEnemies.size()) seenEnemies.push_back({fighter, fighter->Life(), false});
            // Pools only grow, in creation order, so each entry keeps its place.
            SeenEnemy& seen = seenEnemies[index++];
            const bool active = fighter->Owner().ActiveInHierarchy();
            if (seen.active && (!active || fighter->Life() != seen.life)) {
                enemiesDestroyed++;
                // A fallen foe puts off the stall rule; so does a successful deployment in
                // TryDeploy.
                sinceProgress = 0;
            }
            seen.active = active;
            seen.life = fighter->Life();
        }
}

// Acts out the countdown that follows the loss of all player fighters. The view's counter is
// compared with the last value seen, so a rise starts the clock once, even from 1 to 3 between two
// frames, and a later rise starts it again at the full time.
void AutoplayBot::RunCountdown(IngameManager& flow, float dt) {
    const int warnings = BattleViews::StandIn().allPlayerFighterDestroyed;
    if (warnings > warningsSeen) {
        warningsSeen = warnings;
        countdownLeft = CountdownSeconds;
    }
    // A negative value means no countdown is running.
    if (countdownLeft < 0) return;
    PoolManager* pool = PoolManager::Instance();
    // Tested before the time is taken off, so a fighter back on the field cancels the countdown
    // even on the frame it would have run out.
    if (pool && pool->CountActiveFighters(FighterType::Player_Fighter) > 0) {
        countdownLeft = -1;
        return;
    }
    countdownLeft -= dt;
    if (countdownLeft <= 0) {
        // Switched off before the flow is told, so one countdown reports its end only once.
        countdownLeft = -1;
        flow.HandleCountdownFinished();
    }
}

glm::vec2 AutoplayBot::DeployPoint() const {
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    // The middle of the width and a low band of the height: on a 1080 by 1920 screen, x from 324
    // to 756 and y from 192 to 672. Braces evaluate x before y, so the two draws keep their order
    // and a seed gives the same points.
    return {engine::Random::Range(0.3f, 0.7f) * width, engine::Random::Range(0.1f, 0.35f) * height};
}

// Makes at most one attempt per frame. A refused drop holds back the whole bar through retryLeft,
// while a successful one puts only its own slot on cooldown.
void AutoplayBot::TryDeploy(IngameManager& flow) {
    PoolManager* pool = PoolManager::Instance();
    if (!pool || slots.empty() || retryLeft > 0 || flow.CurrentDeployedFighter() <= 0) return;
    const int players = pool->CountActiveFighters(FighterType::Player_Fighter);
    const int enemies = pool->CountActiveFighters(FighterType::Enemy_Fighter);
    // Own numbers are kept to the foes' plus SpareFighters: were that 2, four foes would stop
    // deployment at six. With none of ours on the field this limit does not apply.
    if (players > 0 && players >= enemies + SpareFighters) return;
    const int count = static_cast<int>(slots.size());
    for (int step = 0; step < count; step++) {
        // Goes once round the bar from nextSlot and takes the first slot that is ready: with five
        // slots and nextSlot 3 the order is 3, 4, 0, 1, 2.
        Slot& slot = slots[(nextSlot + step) % count];
        if (slot.cooldownLeft > 0) continue;
        // A touch: the drag shows the marker under the finger, the release deploys on a free spot.
        glm::vec2 point = DeployPoint();
        flow.OnSlotDrag(point, slot.fighterName, slot.fighterID);
        if (flow.OnSlotEndDrag(point, slot.fighterName, slot.fighterID)) {
            slot.cooldownLeft = flow.GetCooldownTime(slot.fighterName);
            fightersDeployed++;
            deploysByKind[static_cast<int>(slot.fighterID)]++;
            sinceProgress = 0;
            // The next round starts behind the slot just used, skipped ones included: from
            // nextSlot 3 with step 2, slot 0 was deployed and (3 + 2 + 1) % 5 gives 1.
            nextSlot = (nextSlot + step + 1) % count;
        } else {
            // nextSlot stays put, so the same fighter is tried at a new random point after the
            // pause, unless a slot earlier in the round has cooled down by then.
            retryLeft = RetrySeconds;
        }
        return;
    }
}

// Aims at the average position of the group, taken at ground height 0 and projected to the screen.
// Foes at x 2 and x 6 give x 4, a spot where nobody may be standing. On false, `point` is left
// unchanged.
bool AutoplayBot::ScreenPointOf(const std::vector<FighterController*>& fighters, glm::vec2& point) const {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera || fighters.empty()) return false;
    glm::vec3 sum(0.0f);
    for (FighterController* fighter : fighters) sum += fighter->GetTransform().Position();
    glm::vec3 centre = sum / static_cast<float>(fighters.size());
    glm::vec3 screen = camera->WorldToScreenPoint(glm::vec3(centre.x, 0.0f, centre.z));
    // A depth of zero or less is not in front of the camera, and a point past the screen's edge
    // could not be touched.
    if (screen.z <= 0 || screen.x < 0 || screen.y < 0 ||
        screen.x > static_cast<float>(engine::Screen::Width()) ||
        screen.y > static_cast<float>(engine::Screen::Height()))
        return false;
    point = {screen.x, screen.y};
    return true;
}

// Each skill has its own timer, so unlike deployment several can drop in one frame, tried in the
// order of the list.
void AutoplayBot::TrySkills(IngameManager& flow) {
    PoolManager* pool = PoolManager::Instance();
    if (!pool) return;
    for (SkillType skill :
         {SkillType::Lightning_Skill, SkillType::Slamming_Skill, SkillType::Healing_Skill}) {
        float& left = skillCooldownLeft[static_cast<int>(skill)];
        if (left > 0) continue;
        const bool healing = skill == SkillType::Healing_Skill;
        pool->FindActiveFighters(healing ? FighterType::Player_Fighter : FighterType::Enemy_Fighter, scratch);
        // Healing is worth it for a group; a strike wants foes that are awake and near.
        if (healing && scratch.size() < 2) continue;
        glm::vec2 point;
        // No timer is set when there is no target on screen, so the skill is considered again on
        // the next frame.
        if (!ScreenPointOf(scratch, point)) continue;
        flow.OnSkillDrag(point, skill);
        if (flow.OnSkillEndDrag(point, skill)) {
            left = SkillCooldown(flow, skill);
            skillsDropped++;
            skillsByType[static_cast<int>(skill)]++;
        } else {
            // A refused drop delays only this skill, and by the short retry time, not its full
            // cooldown.
            left = RetrySeconds;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The run.

void AutoplayRun::SaveFirstRecord() {
    // Each fighter the configurations list is unlocked at level 1, which gives the bot a slot for
    // every one of them.
    PlayerData data;
    data.WatchedTutorial = 1;
    for (int id = 0; id < FighterIDCount; id++) {
        auto kind = static_cast<FighterID>(id);
        for (const PlayerFighterAsset& asset : FighterConfigs::LoadAllPlayers(kind))
            data.ListUnlockedFighter.push_back({asset.fighterName, kind, 1});
    }
    bool hasTank = false;
    for (const FighterData& fighter : data.ListUnlockedFighter)
        hasTank |= fighter.FighterName == FirstTankName;
    // Added only when the configurations did not supply it, so the tank does not appear twice.
    if (!hasTank) data.ListUnlockedFighter.push_back({FirstTankName, FighterID::Tank_Vehicle, 1});
    PlayerDataHandler::SaveData(data);
}

AutoplayLevelResult AutoplayRun::PlayLoadedLevel(const AutoplayOptions& options) {
    AutoplayLevelResult result;
    // Wall time uses the steady clock, which a change of the system time cannot move.
    const auto wallStart = std::chrono::steady_clock::now();
    // Game time is taken as a difference, so the limit applies to this battle alone and not to the
    // whole run.
    const double gameStart = engine::Time::time;
    IngameManager* flow = IngameManager::Instance();
    if (!flow) {
        engine::Debug::LogError("Autoplay: the loaded scene has no level flow");
        result.result = "stuck";
        return result;
    }
    AutoplayBot* bot = engine::GameObject::Create("AutoplayBot")->AddComponent<AutoplayBot>();
    // The body comes first, so at least one frame runs even with a limit of 0. If game time
    // advances by the step, a limit of 900 s allows about 54,000 frames.
    do {
        engine::Runtime::Step(FrameSeconds);
    } while (!flow->HasEnded() && engine::Time::time - gameStart < options.maxLevelSeconds);

    result.level = flow->CurrentLevel();
    result.mapCount = static_cast<int>(flow->ListMapController().size());
    switch (flow->IngameState()) {
        case IngameState::Ingame_CompleteLevel:
            result.result = "won";
            // The full count is used because the index of the current map would leave out the last
            // one.
            result.mapsCleared = result.mapCount;
            break;
        case IngameState::Ingame_GameOver:
            // Game over without the flow having ended means the time limit cut in first, so it is
            // not counted as a plain loss.
            result.result = flow->HasEnded() ? "lost" : "stuck";
            // The index of the current map serves as the number of maps before it: a battle lost
            // at index 2 reports two cleared.
            result.mapsCleared = flow->MapIndex();
            break;
        default:
            result.result = "stuck";
            result.mapsCleared = flow->MapIndex();
            break;
    }
    result.fightersDeployed = bot->FightersDeployed();
    result.enemiesDestroyed = bot->EnemiesDestroyed();
    result.deploysByKind = bot->DeploysByKind();
    result.skillsByType = bot->SkillsByType();
    result.gameSeconds = engine::Time::time - gameStart;
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return result;
}

std::string AutoplayRun::FormatLevel(const AutoplayLevelResult& r) {
    char line[256];
    std::snprintf(
        line, sizeof line,
        "level %d: %s, maps cleared %d/%d, fighters deployed %d, enemies destroyed %d, game %.1f s, "
        "wall %.2f s",
        r.level, r.result.c_str(), r.mapsCleared, r.mapCount, r.fightersDeployed, r.enemiesDestroyed,
        r.gameSeconds, r.wallSeconds);
    return line;
}

int AutoplayRun::Play(const AutoplayOptions& options, std::ostream& out) {
    engine::Application::isHeadless = true;
    // Errors logged before the run are taken off at the end, so they do not fail it.
    const int errorsBefore = engine::Debug::ErrorCount();

    // A fresh record of this run's own, so the same seed plays the same levels whatever was saved.
    namespace fs = std::filesystem;
    // The process id in the name keeps runs going side by side out of each other's store.
    const fs::path store = fs::path(engine::Application::TemporaryCachePath()) /
                           ("varnholt-autoplay-" + std::to_string(getpid()) + ".sqlite3");
    auto removeStore = [&store] {
        std::error_code ignored;
        // SQLite may leave these side files next to the database; a stale one must not be paired
        // with a new store. Errors go into `ignored`, so a failed removal does not throw.
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            fs::remove(store.string() + suffix, ignored);
    };
    // A run that was killed may have left a store under a process id that has since been reused.
    removeStore();
    engine::PlayerPrefs::Open(store.string());
    SaveFirstRecord();

    // Seeded once for the whole run: the second battle's draws go on from wherever the first
    // stopped, so it depends on how that one went.
    engine::Random::InitState(options.seed);
    BattleScene::Register();

    AutoplayLevelResult total;
    int won = 0, lost = 0, stuck = 0;
    const auto wallStart = std::chrono::steady_clock::now();
    for (int played = 0; played < options.levels; played++) {
        // Cleared before each battle, or a new bot could take the last battle's warnings for its
        // own and start a countdown.
        BattleViews::StandIn().Clear();
        engine::SceneManager::LoadScene(BattleScene::SceneName);
        AutoplayLevelResult result = PlayLoadedLevel(options);
        out << FormatLevel(result) << std::endl;
        // Whatever is neither won nor lost counts as stuck, a scene without a level flow included.
        if (result.result == "won")
            won++;
        else if (result.result == "lost")
            lost++;
        else
            stuck++;
        total.mapsCleared += result.mapsCleared;
        total.mapCount += result.mapCount;
        total.fightersDeployed += result.fightersDeployed;
        total.enemiesDestroyed += result.enemiesDestroyed;
        for (int kind = 0; kind < FighterIDCount; kind++)
            total.deploysByKind[kind] += result.deploysByKind[kind];
        for (int skill = 0; skill < 3; skill++) total.skillsByType[skill] += result.skillsByType[skill];
        total.gameSeconds += result.gameSeconds;
    }
    // Measured around the whole loop, so it includes scene loading and exceeds the sum of the
    // battles' own wall times.
    total.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const int errors = engine::Debug::ErrorCount() - errorsBefore;

    // Counts kinds deployed at least once, not deployments: counts of 4, 0 and 1 give 2.
    const int kindsUsed = static_cast<int>(
        std::count_if(total.deploysByKind.begin(), total.deploysByKind.end(), [](int n) { return n > 0; }));
    const int skillsUsed = static_cast<int>(
        std::count_if(total.skillsByType.begin(), total.skillsByType.end(), [](int n) { return n > 0; }));
    char summary[400];
    std::snprintf(
        summary, sizeof summary,
        "summary: %d levels, %d won, %d lost, %d stuck, reached level %d, maps cleared %d/%d, fighters "
        "deployed %d, kinds deployed %d/%d, skills used %d/3, enemies destroyed %d, game %.1f s, wall %.2f "
        "s, "
        "engine errors %d",
        options.levels, won, lost, stuck, PlayerDataHandler::GetCurrentLevel(), total.mapsCleared,
        total.mapCount, total.fightersDeployed, kindsUsed, FighterIDCount, skillsUsed, total.enemiesDestroyed,
        total.gameSeconds, total.wallSeconds, errors);
    out << summary << std::endl;

    // The store is closed before its files are removed, so nothing is still writing to them.
    engine::PlayerPrefs::Close();
    removeStore();
    // Lost battles do not fail the run; only engine errors and stuck battles do.
    return errors > 0 || stuck > 0 ? 1 : 0;
}

}  // namespace Varnholt
