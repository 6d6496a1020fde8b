#include "battle/IngameManager.h"

#include <string>

#include <glm/geometric.hpp>

#include "battle/BattleViews.h"
#include "battle/PoolManager.h"
#include "battle/fighters/FighterController.h"
#include "battle/skills/SkillSpawner.h"
#include "battle/world/BridgeGroundController.h"
#include "battle/world/CameraParentController.h"
#include "battle/world/EnemySpawner.h"
#include "battle/world/FighterSpawner.h"
#include "battle/world/MapController.h"
#include "engine/Application.h"
#include "engine/AudioClip.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/NavMesh.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "foundation/CoinManager.h"
#include "foundation/PlayerDataHandler.h"
#include "foundation/ServicesManager.h"
#include "foundation/SoundManager.h"
#include "foundation/Utilities.h"

namespace Varnholt {

namespace {

std::string Trimmed(const std::string& text) {
    const char* space = " \t\r\n\f\v";
    std::size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

PoolManager* Pools() {
    return PoolManager::Instance();
}

int ActiveFighters(FighterType side) {
    PoolManager* pools = Pools();
    return pools ? pools->CountActiveFighters(side) : 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation and the state property.

IngameManager* IngameManager::Instance() {
    return instanceObject.Get() ? instance : nullptr;
}

ILevelFlow* CurrentLevelFlow() {
    return IngameManager::Instance();
}

void IngameManager::Awake() {
    if (Instance() && instance != this) engine::Destroy(&instance->Owner());
    instance = this;
    instanceObject = &Owner();
}

void IngameManager::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
        instanceObject = {};
    }
}

void IngameManager::ResetForTests() {
    instance = nullptr;
    instanceObject = {};
    IngameStateChanged.Reset();
}

void IngameManager::SetIngameState(Varnholt::IngameState value) {
    if (value == ingameState) return;
    ingameState = value;
    IngameStateChanged.Raise(value);
}

// ---------------------------------------------------------------------------------------------
// Level set-up, on the first frame.

void IngameManager::Start() {
    engine::Application::targetFrameRate = 60;
    if (ServicesManager* services = ServicesManager::Instance())
        if (CoinManager* coins = services->CoinManager()) coins->SetCollectedCoins(0);
    StartRoutine(CRShowViewWithDelay(ViewType::INGAME_VIEW, 0));
    isRevived = false;
    if (!confettiEffects.empty() && confettiEffects.front())
        if (engine::GameObject* parent = confettiEffects.front()->Owner().Parent()) parent->SetActive(false);

    currentLevel = testLevel != 0 ? testLevel : PlayerDataHandler::GetCurrentLevel();
    SetUpLevel();
    if (listMapController.empty()) {
        // Nothing to play: end the level rather than leave the player on a field with no way out.
        engine::Debug::LogError("IngameManager: level " + std::to_string(currentLevel) +
                                " could not be built; ending it as lost");
        GameOver();
        return;
    }
    if (PlayerDataHandler::IsWatchedTutorial()) StartRoutine(CRStartGameWithDelay(StartDelaySeconds));
}

void IngameManager::SetUpLevel() {
    currentLevelConfigs = LevelConfiguration::Select(listLevelConfiguration, currentLevel);
    if (!currentLevelConfigs) {
        engine::Debug::LogError("IngameManager: no level band at all");
        return;
    }
    const LevelConfiguration& band = *currentLevelConfigs;
    backgroundMusic = band.BackgroundMusicClip();
    enemyFighterSpeed = engine::Random::Range(band.MinEnemyFighterSpeed(), band.MaxEnemyFighterSpeed());
    playerFighterSpeed = engine::Random::Range(band.MinPlayerFighterSpeed(), band.MaxPlayerFighterSpeed());
    int deploys = engine::Random::Range(band.MinDeployFighter(), band.MaxDeployFighter());
    currentDeployedFighter = totalDeployFighter = deploys;
    BuildChain();
    ValidateBand();
}

void IngameManager::BuildChain() {
    PoolManager* pools = Pools();
    if (!pools) {
        engine::Debug::LogError("IngameManager: no PoolManager in the scene");
        return;
    }
    const LevelConfiguration& band = *currentLevelConfigs;
    BridgeGroundController* first = pools->GetBridgeGroundController();
    if (!first) return;
    first->GetTransform().SetPosition(glm::vec3(0.0f));
    first->Owner().SetActive(true);
    listBridgeGround.push_back(first);
    if (navmeshTrans) navmeshTrans->SetPosition(first->GetTransform().Position());

    int maps = engine::Random::Range(band.MinMapAmount(), band.MaxMapAmount());
    for (int i = 0; i < maps; i++) {
        MapController* map = pools->GetMapController(band.EnvironmentType());
        if (!map) break;
        map->GetTransform().SetPosition(listBridgeGround.back()->MapPosition());
        map->Owner().SetActive(true);
        map->OnInit(band.ListFighterConfiguration(),
                    engine::Random::Range(band.MinEnemyPerMap(), band.MaxEnemyPerMap()));
        listMapController.push_back(map);

        BridgeGroundController* bridge = pools->GetBridgeGroundController();
        if (!bridge) break;
        bridge->GetTransform().SetPosition(map->BridgePosition());
        bridge->Owner().SetActive(true);
        listBridgeGround.push_back(bridge);
    }
    // A map needs the bridge ground after it (survivors gather there before the next one).
    if (listBridgeGround.size() < listMapController.size() + 1 && !listMapController.empty()) {
        engine::Debug::LogError(
            "IngameManager: the chain ends without a bridge ground; its last map is dropped");
        listMapController.back()->Owner().SetActive(false);
        listMapController.pop_back();
    }

    // One mesh over the whole chain, so paths run from a bridge ground into its maps.
    std::vector<engine::GameObject*> roots;
    for (BridgeGroundController* bridge : listBridgeGround) roots.push_back(&bridge->Owner());
    for (MapController* map : listMapController) roots.push_back(&map->Owner());
    // Fighters stop to fire one after another: their cuts go in together a few times a second.
    engine::NavMesh::SetCutInterval(CutIntervalSeconds);
    // Baked on a worker while the camera moves in, in use after a fixed count of frames whatever the
    // worker's speed, so a run repeats exactly. Fighters that ask sooner find no path yet and wait.
    if (!engine::NavMesh::BakeWorldInBackground(roots, BakeFrames, {}, engine::NavMeshBakeUse::AfterFrames))
        engine::Debug::LogError("IngameManager: the navigation mesh did not bake");
}

// Names and shares that cannot work are reported before play; the flow skips them when it meets them.
void IngameManager::ValidateBand() const {
    PoolManager* pools = Pools();
    if (!pools || !currentLevelConfigs) return;
    const LevelConfiguration& band = *currentLevelConfigs;
    const std::string where =
        "level band " + std::to_string(band.MinLevel()) + "-" + std::to_string(band.MaxLevel());
    for (const std::string& name : band.ListInitFighterName())
        if (!pools->HasFighterTemplate(Trimmed(name), FighterType::Player_Fighter))
            engine::Debug::LogError("IngameManager: " + where + " names initial fighter '" +
                                    engine::Debug::Clip(name) +
                                    "', which has no player template; it will be skipped");
    for (const FighterConfiguration& kind : band.ListFighterConfiguration())
        for (const EnemyConfiguration& enemy : kind.ListEnemyConfiguration())
            if (!pools->HasFighterTemplate(Trimmed(enemy.EnemyName()), FighterType::Enemy_Fighter))
                engine::Debug::LogError("IngameManager: " + where + " names enemy '" +
                                        engine::Debug::Clip(enemy.EnemyName()) +
                                        "', which has no enemy template; it will be skipped");
    for (MapController* map : listMapController) {
        std::vector<EnemySpawner*> spawners = map->FindSpawners();
        if (spawners.empty()) {
            engine::Debug::LogError("IngameManager: map '" + map->MapID() +
                                    "' has no enemy spawner; it will count as cleared");
            continue;
        }
        int share = std::max(1, Utilities::RoundToInt32(static_cast<double>(map->TotalEnemyAmount) /
                                                        static_cast<double>(spawners.size())));
        for (EnemySpawner* spawner : spawners)
            for (const FighterConfiguration& kind : band.ListFighterConfiguration()) {
                int slots = static_cast<int>(
                    spawner->GetFighterPositions(EnemySpawner::SlotRadius(kind.FighterID())).size());
                if (share > slots)
                    engine::Debug::LogWarning(
                        "IngameManager: map '" + map->MapID() + "' spawner '" + spawner->Owner().Name() +
                        "' has " + std::to_string(slots) + " slots for kind " +
                        std::to_string(static_cast<int>(kind.FighterID())) + " but may be given " +
                        std::to_string(share) + "; the rest will not be placed");
            }
    }
}

// ---------------------------------------------------------------------------------------------
// The state machine.

void IngameManager::StartGame() {
    const bool resume = continuePending;
    const bool firstStart = !started && !ended && !listMapController.empty();
    if (ingameState == Varnholt::IngameState::Ingame_Playing || (!resume && !firstStart)) return;
    SetIngameState(Varnholt::IngameState::Ingame_Playing);
    ingameState = Varnholt::IngameState::Ingame_Playing;
    countdownAnnounced = false;
    if (resume) {
        continuePending = false;
        StartRoutine(CRShowViewWithDelay(ViewType::INGAME_VIEW, 0));
        PlayResumeMusic();
        StartRoutine(CRSpawnInitFighters());
        currentDeployedFighter = totalDeployFighter;
        // The current map's last enemies may have fallen while the revive was offered.
        CheckMapCleared();
    } else {
        started = true;
        PlayLevelMusic();
        if (cameraParent)
            cameraParent->MoveToPos(listBridgeGround[bridgeIndex]->MapPosition() +
                                    glm::vec3(0, 0, CameraMapOffset));
        EnterMap(0);
        StartRoutine(CRSpawnInitFighters());
        const int maps = static_cast<int>(listMapController.size());
        for (int i = 0; i < maps; i++)
            BattleViews::IngameView().CreateMapItem(listMapController[i]->TotalEnemyAmount, i == 0,
                                                    i == maps - 1);
        BattleViews::IngameView().SetupSkillButton(currentLevelConfigs->HealingSkillCooldown(),
                                                   currentLevelConfigs->SlammingSkillCooldown(),
                                                   currentLevelConfigs->LightningSkillCooldown());
    }
    BattleViews::IngameView().UpdateDeployedFighter(currentDeployedFighter, totalDeployFighter);
}

void IngameManager::HandleCountdownFinished() {
    if (ingameState != Varnholt::IngameState::Ingame_Playing) {
        // A quit before the first start ends the level; anything later is a stale press.
        if (!started && !ended) GameOver();
        return;
    }
    if (isRevived || PlayerDataHandler::GetCurrentADs() <= 0) {
        GameOver();
        return;
    }
    engine::Debug::Log("当前广告券>0");
    Revive();
}

void IngameManager::Revive() {
    if (ended || ingameState != Varnholt::IngameState::Ingame_Playing) return;
    SetIngameState(Varnholt::IngameState::Ingame_Revive);
    ingameState = Varnholt::IngameState::Ingame_Revive;
    StartRoutine(CRShowViewWithDelay(ViewType::REVIVE_VIEW, 0));
    PlayPauseMusic();
}

void IngameManager::SetContinueGame() {
    if (ended || continuePending || ingameState != Varnholt::IngameState::Ingame_Revive) return;
    isRevived = true;
    continuePending = true;
    StartRoutine(CRStartGameWithDelay(ContinueDelaySeconds));
}

void IngameManager::GameOver() {
    if (ended || continuePending) return;
    ended = true;
    SetIngameState(Varnholt::IngameState::Ingame_GameOver);
    ingameState = Varnholt::IngameState::Ingame_GameOver;
    StartRoutine(CRShowViewWithDelay(ViewType::ENDGAME_VIEW, 0));
    PlayStopMusic();
    PlayClip(Clip::LevelFailed);
}

void IngameManager::CompletedLevel() {
    if (ended || ingameState != Varnholt::IngameState::Ingame_Playing) return;
    ended = true;
    SetIngameState(Varnholt::IngameState::Ingame_CompleteLevel);
    ingameState = Varnholt::IngameState::Ingame_CompleteLevel;
    StartRoutine(CRShowViewWithDelay(ViewType::ENDGAME_VIEW, CompletedViewDelaySeconds));
    PlayStopMusic();
    PlayClip(Clip::LevelCompleted);
    if (!confettiEffects.empty() && confettiEffects.front()) {
        if (engine::GameObject* parent = confettiEffects.front()->Owner().Parent()) parent->SetActive(true);
        for (engine::ParticleSystem* confetti : confettiEffects)
            if (confetti) confetti->Play();
    }
    if (testLevel != 0) return;
    PlayerDataHandler::UpdateCurrentLevel(Utilities::SaturatingAdd(PlayerDataHandler::GetCurrentLevel(), 1));
    if (!PlayerDataHandler::GetUserName().empty()) BattleViews::Leaderboard().SetPlayerLeaderboardData();
}

engine::Routine IngameManager::CRShowViewWithDelay(ViewType viewType, float delay) {
    co_await engine::WaitForSeconds(delay);
    BattleViews::ViewShower().OnShowView(viewType);
}

engine::Routine IngameManager::CRStartGameWithDelay(float delay) {
    co_await engine::WaitForSeconds(delay);
    StartGame();
}

engine::Routine IngameManager::CRSpawnInitFighters() {
    const BridgeGroundController* bridge = listBridgeGround[bridgeIndex];
    const glm::vec3 forward = bridge->GetTransform().Forward();
    const glm::vec3 point = bridge->GetTransform().Position() + forward * BridgeEntryDistance;
    const std::vector<std::string> names = currentLevelConfigs->ListInitFighterName();
    for (const std::string& name : names) {
        if (ended) co_return;
        PoolManager* pools = Pools();
        FighterController* fighter =
            pools ? pools->GetFighterController(Trimmed(name), FighterType::Player_Fighter) : nullptr;
        if (fighter) {
            fighter->GetTransform().SetPosition(point);
            fighter->GetTransform().SetRotation(engine::LookRotation(forward));
            fighter->Owner().SetActive(true);
            fighter->OnInit();
            fighter->AttackTarget();
            countdownAnnounced = false;
        }
        co_await engine::WaitForSeconds(InitFighterIntervalSeconds);
    }
}

// ---------------------------------------------------------------------------------------------
// Deploys.

bool IngameManager::RaycastGround(glm::vec2 mousePos, glm::vec3& groundPoint) const {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return false;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(mousePos), hit, GroundRayLength, groundLayer))
        return false;
    groundPoint = glm::vec3(hit.point.x, 0.0f, hit.point.z);
    return true;
}

void IngameManager::OnSlotDrag(glm::vec2 mousePos, const std::string& /*fighterName*/, FighterID fighterID) {
    if (!fighterSpawner) return;
    glm::vec3 point;
    if (!RaycastGround(mousePos, point)) {
        fighterSpawner->Owner().SetActive(false);
        return;
    }
    fighterSpawner->Owner().SetActive(true);
    fighterSpawner->GetTransform().SetPosition(point);
    fighterSpawner->UpdateMarkSprite(fighterID);
    fighterSpawner->IsAbleToCreateFighter(fighterID);
}

bool IngameManager::OnSlotEndDrag(glm::vec2 mousePos, const std::string& fighterName, FighterID fighterID) {
    if (!fighterSpawner || !fighterSpawner->Owner().ActiveSelf()) return false;
    bool deployed = false;
    glm::vec3 point;
    // The count never goes below zero, whatever the caller does.
    const bool canDeploy = ingameState == Varnholt::IngameState::Ingame_Playing && currentDeployedFighter > 0;
    if (canDeploy && RaycastGround(mousePos, point) && !Utilities::IsPointerOverUIObject()) {
        fighterSpawner->GetTransform().SetPosition(point);
        if (fighterSpawner->IsAbleToCreateFighter(fighterID) &&
            fighterSpawner->CreateFighter(fighterName, fighterID)) {
            currentDeployedFighter--;
            BattleViews::IngameView().UpdateDeployedFighter(currentDeployedFighter, totalDeployFighter);
            countdownAnnounced = false;
            deployed = true;
        }
    }
    fighterSpawner->Owner().SetActive(false);
    return deployed;
}

void IngameManager::OnSkillDrag(glm::vec2 mousePos, SkillType skillType) {
    if (!skillSpawner) return;
    glm::vec3 point;
    if (!RaycastGround(mousePos, point)) {
        if (skillSpawner->Owner().ActiveSelf()) skillSpawner->Owner().SetActive(false);
        return;
    }
    if (!skillSpawner->Owner().ActiveSelf()) {
        skillSpawner->Owner().SetActive(true);
        skillSpawner->UpdateSkill(skillType);
    }
    skillSpawner->GetTransform().SetPosition(point);
}

bool IngameManager::OnSkillEndDrag(glm::vec2 mousePos, SkillType skillType) {
    if (!skillSpawner || !skillSpawner->Owner().ActiveSelf()) return false;
    bool dropped = false;
    glm::vec3 point;
    const bool playing = ingameState == Varnholt::IngameState::Ingame_Playing && currentLevelConfigs;
    if (playing && RaycastGround(mousePos, point) && !Utilities::IsPointerOverUIObject()) {
        skillSpawner->GetTransform().SetPosition(point);
        const LevelConfiguration& band = *currentLevelConfigs;
        switch (skillType) {
            case SkillType::Lightning_Skill:
                skillSpawner->SpawnLightningSkill(
                    engine::Random::Range(band.MinLightningSkillDamage(), band.MaxLightningSkillDamage()));
                dropped = true;
                break;
            case SkillType::Slamming_Skill:
                skillSpawner->SpawnSlammingSkill(
                    engine::Random::Range(band.MinSlammingSkillDamage(), band.MaxSlammingSkillDamage()));
                dropped = true;
                break;
            case SkillType::Healing_Skill:
                skillSpawner->SpawnHealingSkill(engine::Random::Range(band.MiniHealingSkillAmountPerSecond(),
                                                                      band.MaxHealingSkillAmountPerSecond()),
                                                band.HealingSkillActiveTime());
                dropped = true;
                break;
        }
    }
    skillSpawner->Owner().SetActive(false);
    return dropped;
}

float IngameManager::GetCooldownTime(const std::string& fighterName) const {
    for (const CooldownConfiguration& entry : listCooldownConfiguration)
        if (entry.FighterName() == fighterName) return entry.CooldownTime();
    if (listCooldownConfiguration.empty()) {
        engine::Debug::LogError("IngameManager: no deploy cooldowns; '" + engine::Debug::Clip(fighterName) +
                                "' gets none");
        return 0.0f;
    }
    return listCooldownConfiguration.front().CooldownTime();
}

float IngameManager::GetZPositon() const {
    if (mapIndex < 0 || mapIndex >= static_cast<int>(listMapController.size())) return -1e30f;
    return listMapController[mapIndex]->GetTransform().Position().z;
}

// ---------------------------------------------------------------------------------------------
// Destroyed fighters and map progress.

void IngameManager::OnFighterDestroyed(FighterController* fighter) {
    if (!fighter) return;
    StartRoutine(CROnFighterDestroyed(fighter->FighterType(), mapIndex, fighter->GetTransform().Position()));
}

bool IngameManager::IsMapClear(int index) const {
    if (ended || ingameState != Varnholt::IngameState::Ingame_Playing) return false;
    if (index != mapIndex || index <= clearedMap || index >= static_cast<int>(listMapController.size()))
        return false;
    return listMapController[index]->AllEnemiesPlaced() && ActiveFighters(FighterType::Enemy_Fighter) == 0;
}

void IngameManager::EnterMap(int index) {
    listMapController[index]->CreateEnemies();
    CheckMapCleared();
}

void IngameManager::CheckMapCleared() {
    if (ended || ingameState != Varnholt::IngameState::Ingame_Playing) return;
    StartRoutine(CRCheckMapCleared(mapIndex));
}

engine::Routine IngameManager::CRCheckMapCleared(int index) {
    // One frame later, like a death report, so reports of the same frame are settled first.
    co_await engine::NextFrame();
    if (!IsMapClear(index)) co_return;
    BattleViews::IngameView().UpdateDesroyedEnemy(index, 0);
    co_await CRLeaveMap(index);
}

engine::Routine IngameManager::CROnFighterDestroyed(Varnholt::FighterType fighterType, int reportedMap,
                                                    glm::vec3 position) {
    co_await engine::NextFrame();
    if (fighterType == FighterType::Enemy_Fighter) {
        const int activeEnemies = ActiveFighters(FighterType::Enemy_Fighter);
        // A report for a map the battle has left belongs to that map's item, which already shows 0.
        if (reportedMap == mapIndex) BattleViews::IngameView().UpdateDesroyedEnemy(mapIndex, activeEnemies);
        if (IsMapClear(reportedMap)) co_await CRLeaveMap(reportedMap);
        DropCash(position);
        co_return;
    }

    co_await engine::NextFrame();
    if (ActiveFighters(FighterType::Player_Fighter) > 0) co_return;
    while (cameraParent && cameraParent->IsMoving) co_await engine::NextFrame();
    // Fighters that fell together start one countdown; a fighter brought in since allows the next.
    if (countdownAnnounced || ended || ingameState != Varnholt::IngameState::Ingame_Playing) co_return;
    countdownAnnounced = true;
    PlayClip(Clip::Warning);
    BattleViews::IngameView().HandleAllPlayerFighterDestroyed();
}

engine::Routine IngameManager::CRLeaveMap(int index) {
    clearedMap = index;
    if (index + 1 >= static_cast<int>(listMapController.size())) {
        if (!confettiEffects.empty() && confettiEffects.front() && cameraParent)
            if (engine::GameObject* parent = confettiEffects.front()->Owner().Parent())
                parent->GetTransform().SetPosition(cameraParent->GetTransform().Position());
        CompletedLevel();
        co_return;
    }

    mapIndex++;
    bridgeIndex++;
    const int bridge = bridgeIndex;
    BridgeGroundController* ground = listBridgeGround[bridgeIndex];
    const glm::vec3 groundPosition = ground->GetTransform().Position();
    const glm::vec3 forward = ground->GetTransform().Forward();
    EnterMap(mapIndex);
    if (cameraParent) cameraParent->MoveToPos(ground->MapPosition() + glm::vec3(0, 0, CameraMapOffset));
    if (navmeshTrans) navmeshTrans->SetPosition(glm::vec3(groundPosition.x, 0.0f, groundPosition.z));

    std::vector<FighterHandle> survivors;
    if (PoolManager* pools = Pools())
        for (FighterController* fighter : pools->FindActivePlayerFighters()) survivors.push_back(fighter);
    for (const FighterHandle& survivor : survivors) survivor->ActiveMovement(false);

    const glm::vec3 target = groundPosition + forward * BridgeEntryDistance;
    for (const FighterHandle& survivor : survivors) {
        // A map cleared at once moves the survivors on again; that move takes over.
        if (bridgeIndex != bridge) break;
        // A survivor that fell, or whose pooled instance a fresh deploy took, stays where it is.
        FighterController* fighter = survivor.Get();
        if (!fighter) continue;
        glm::vec3 place = target;
        if (fighter->GetTransform().Position().y > FlyingHeightAbove) place.y = FlyingPlaceHeight;
        fighter->GetTransform().SetPosition(place);
        fighter->GetTransform().SetRotation(engine::LookRotation(forward));
        fighter->ActiveMovement(true);
        co_await engine::WaitForSeconds(SurvivorIntervalSeconds);
    }
}

void IngameManager::DropCash(glm::vec3 position) {
    if (!currentLevelConfigs) return;
    if (engine::Random::Range(0.0f, 1.0f) > currentLevelConfigs->CashItemFrequency()) return;
    int amount =
        engine::Random::Range(currentLevelConfigs->MinCashAmount(), currentLevelConfigs->MaxCashAmount());
    BattleViews::IngameView().CreateCashEffect(amount, position);
}

// ---------------------------------------------------------------------------------------------
// Music and clips, through the sound service when the program has one.

namespace {

SoundManager* Sound() {
    ServicesManager* services = ServicesManager::Instance();
    return services ? services->SoundManager() : nullptr;
}

}  // namespace

void IngameManager::PlayLevelMusic() {
    SoundManager* sound = Sound();
    if (!sound) return;
    // No clip name is a silent level; a name that does not load has been reported by the loader.
    if (backgroundMusic.empty()) return;
    if (auto clip = engine::AudioClip::Load(backgroundMusic)) sound->PlayMusic(clip, MusicFadeSeconds);
}

void IngameManager::PlayResumeMusic() {
    if (SoundManager* sound = Sound()) sound->ResumeMusic(MusicFadeSeconds);
}

void IngameManager::PlayPauseMusic() {
    if (SoundManager* sound = Sound()) sound->PauseMusic(MusicFadeSeconds);
}

void IngameManager::PlayStopMusic() {
    if (SoundManager* sound = Sound()) sound->StopMusic(MusicFadeSeconds);
}

void IngameManager::PlayClip(Clip clip) {
    SoundManager* sound = Sound();
    if (!sound) return;
    switch (clip) {
        case Clip::Warning:
            sound->PlaySound(sound->Warning());
            break;
        case Clip::LevelFailed:
            sound->PlaySound(sound->LevelFailed());
            break;
        case Clip::LevelCompleted:
            sound->PlaySound(sound->LevelCompleted());
            break;
    }
}

}  // namespace Varnholt
