#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "battle/BattleViews.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/Routine.h"
#include "foundation/CoreArchitecture.h"
#include "foundation/Enums.h"
#include "foundation/LevelConfiguration.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Varnholt {

class BridgeGroundController;
class CameraParentController;
class FighterController;
class FighterSpawner;
class MapController;
class SkillSpawner;

// Raised with the new state on every change; it starts with one handler that does nothing.
class IngameStateNotification {
public:
    using Handler = std::function<void(IngameState)>;
    IngameStateNotification() {
        handlers.push_back([](IngameState) {});
    }
    void Add(Handler handler) { handlers.push_back(std::move(handler)); }
    void Raise(IngameState state) const {
        for (const Handler& handler : handlers) handler(state);
    }
    void Reset() { *this = IngameStateNotification(); }

private:
    std::vector<Handler> handlers;
};

// The battle's level flow and its one instance: builds the level's chain of bridge grounds and
// maps from its level band, runs its states from the first start to game over or completion, turns
// the in-game view's drags into deployed fighters and dropped skills, and moves the battle from map
// to map as fighters are destroyed.
//
// Each state change acts once: reports that arrive in the same frame (one blast can kill the last
// enemies of a map together) move the battle one map at most and complete the level once, and
// nothing moves the battle on after the level has ended.
class IngameManager : public engine::Behaviour, public CoreController, public ILevelFlow {
public:
    static constexpr float StartDelaySeconds = 0.15f;     // after set-up, when the tutorial was watched
    static constexpr int BakeFrames = 30;                 // the navigation bake's time on its worker
    static constexpr float CutIntervalSeconds = 0.25f;    // between batches of navigation cuts
    static constexpr float ContinueDelaySeconds = 0.05f;  // after the revive was taken
    static constexpr float InitFighterIntervalSeconds = 1.0f;
    static constexpr float SurvivorIntervalSeconds = 1.0f;
    static constexpr float CompletedViewDelaySeconds = 1.0f;
    static constexpr float MusicFadeSeconds = 0.5f;
    static constexpr float BridgeEntryDistance = 50.0f;  // along the bridge ground's forward axis
    static constexpr float CameraMapOffset = 15.0f;      // along world forward past the map anchor
    static constexpr float FlyingHeightAbove = 1.0f;     // survivors above this keep flying ...
    static constexpr float FlyingPlaceHeight = 7.0f;     // ... at this height
    static constexpr float GroundRayLength = 1000.0f;

    static IngameManager* Instance();
    // Read by the home and fighter scenes for their decoration; nothing assigns it.
    static inline Varnholt::EnvironmentType EnvironmentType = Varnholt::EnvironmentType::Forest;
    static inline IngameStateNotification IngameStateChanged;

    // --- Scene fields.
    int testLevel = 0;         // non-zero: this level is played, never saved nor posted
    float reviveWaitTime = 5;  // seconds the revive view waits [Limit: >= 0]
    std::vector<CooldownConfiguration> listCooldownConfiguration;
    std::vector<LevelConfiguration> listLevelConfiguration;
    engine::Transform* navmeshTrans = nullptr;
    Varnholt::SkillSpawner* skillSpawner = nullptr;
    Varnholt::FighterSpawner* fighterSpawner = nullptr;
    Varnholt::CameraParentController* cameraParent = nullptr;
    engine::LayerMask groundLayer;
    std::vector<engine::ParticleSystem*> confettiEffects;  // children of one parent object

    // --- Read by others.
    Varnholt::IngameState IngameState() const { return ingameState; }
    // Stores a different value and raises IngameStateChanged; an equal value does nothing.
    void SetIngameState(Varnholt::IngameState value);
    Varnholt::CameraParentController* CameraParentController() const { return cameraParent; }
    float ReviveWaitTime() const { return reviveWaitTime; }
    float EnemyFighterSpeed() const { return enemyFighterSpeed; }
    float PlayerFighterSpeed() const { return playerFighterSpeed; }
    int CurrentLevel() const { return currentLevel; }
    bool IsRevived() const { return isRevived; }

    // --- Level flow.
    // First start, or the restart after the revive; does nothing while play runs or after the end.
    void StartGame();
    // The countdown's end or the quit button: game over, or the revive offer. Acts only while
    // playing; before the first start it ends the level as lost.
    void HandleCountdownFinished();
    void Revive();
    // Takes the revive: play restarts shortly. Acts once, only while the revive is offered.
    void SetContinueGame() override;
    // Ignored once the level has ended and while a taken revive is pending.
    void GameOver() override;
    // Runs once, only while playing.
    void CompletedLevel();

    // --- Deploys and skills (the in-game view's drags; screen pixels).
    void OnSlotDrag(glm::vec2 mousePos, const std::string& fighterName, FighterID fighterID);
    bool OnSlotEndDrag(glm::vec2 mousePos, const std::string& fighterName, FighterID fighterID);
    void OnSkillDrag(glm::vec2 mousePos, SkillType skillType);
    bool OnSkillEndDrag(glm::vec2 mousePos, SkillType skillType);

    // Every fighter reports its death here once, just before it deactivates itself.
    void OnFighterDestroyed(FighterController* fighter);
    // Seconds of a deploy slot's cooldown; unlisted names take the first entry's.
    float GetCooldownTime(const std::string& fighterName) const;
    // The z of the current map; enemies ignore player fighters before it.
    float GetZPositon() const;
    bool IsDeployedAllFighters() const { return currentDeployedFighter == 0; }

    // --- State, for tests and the headless bot.
    const LevelConfiguration* CurrentLevelConfigs() const { return currentLevelConfigs; }
    const std::vector<BridgeGroundController*>& ListBridgeGround() const { return listBridgeGround; }
    const std::vector<MapController*>& ListMapController() const { return listMapController; }
    int MapIndex() const { return mapIndex; }
    int BridgeIndex() const { return bridgeIndex; }
    int CurrentDeployedFighter() const { return currentDeployedFighter; }
    int TotalDeployFighter() const { return totalDeployFighter; }
    // True once the level was lost or won; nothing changes the outcome afterwards.
    bool HasEnded() const { return ended; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void ResetForTests();

    // Moves the battle on when the current map has placed everything and no enemy is left; for a
    // spawner that finished placing after its map's last report.
    void CheckMapCleared();

private:
    enum class Clip { Warning, LevelFailed, LevelCompleted };

    void SetUpLevel();
    void BuildChain();
    void ValidateBand() const;
    void EnterMap(int index);
    bool IsMapClear(int index) const;
    void DropCash(glm::vec3 position);
    bool RaycastGround(glm::vec2 mousePos, glm::vec3& groundPoint) const;
    void PlayLevelMusic();
    void PlayResumeMusic();
    void PlayPauseMusic();
    void PlayStopMusic();
    void PlayClip(Clip clip);

    engine::Routine CRShowViewWithDelay(ViewType viewType, float delay);
    engine::Routine CRStartGameWithDelay(float delay);
    engine::Routine CRSpawnInitFighters();
    engine::Routine CROnFighterDestroyed(Varnholt::FighterType fighterType, int reportedMap,
                                         glm::vec3 position);
    engine::Routine CRCheckMapCleared(int index);
    // Moves to the next map, or completes the level after the last one.
    engine::Routine CRLeaveMap(int index);

    float enemyFighterSpeed = 0;
    float playerFighterSpeed = 0;
    int currentLevel = 0;
    bool isRevived = false;
    Varnholt::IngameState ingameState = Varnholt::IngameState::Ingame_GameOver;
    // The level's bridges and maps, taken from the pools at its set-up. Raw: they are freed only with the
    // battle scene, which frees this flow too.
    std::vector<BridgeGroundController*> listBridgeGround;
    std::vector<MapController*> listMapController;
    const LevelConfiguration* currentLevelConfigs = nullptr;
    std::string backgroundMusic;
    int currentDeployedFighter = 0;
    int totalDeployFighter = 0;
    int bridgeIndex = 0;
    int mapIndex = 0;

    // Merging of reports and presses.
    bool started = false;             // the first start ran
    bool ended = false;               // game over or completion ran
    bool continuePending = false;     // the revive was taken; play restarts shortly
    bool countdownAnnounced = false;  // the all-lost countdown was started and no fighter came since
    int clearedMap = -1;              // the last map whose clearing was acted on

    static inline IngameManager* instance = nullptr;
    static inline engine::ObjectRef instanceObject;
};

}  // namespace Varnholt
