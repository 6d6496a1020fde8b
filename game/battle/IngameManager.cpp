// The level flow. Its parts live in:
//   IngameManagerLevel.cpp  the first frame: the level band, the chain of maps and bridges, its checks;
//   IngameManagerDeploy.cpp dragging fighters and skills onto the ground, deploy cooldowns;
//   IngameManagerMaps.cpp   fallen fighters, clearing a map and moving on to the next, cash drops.
// Here: creation and the state property; the state machine (start, revive, game over, completion and
// the saved level); music and clips.
#include "battle/IngameManager.h"

#include <string>

#include <glm/geometric.hpp>

#include "battle/BattleViews.h"
#include "battle/IngameLookups.h"
#include "battle/fighters/FighterController.h"
#include "battle/world/BridgeGroundController.h"
#include "battle/world/CameraParentController.h"
#include "battle/world/MapController.h"
#include "engine/AudioClip.h"
#include "engine/Debug.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
#include "foundation/PlayerDataHandler.h"
#include "foundation/ServicesManager.h"
#include "foundation/SoundManager.h"
#include "foundation/Utilities.h"

namespace Varnholt {

using ingame::Pools;
using Utilities::Trimmed;

// ---------------------------------------------------------------------------------------------
// Creation and the state property.

IngameManager* IngameManager::Instance() {
    // The raw pointer is handed out only while instanceObject still resolves, so a flow whose
    // object is gone reads as null instead of dangling.
    return instanceObject.Get() ? instance : nullptr;
}

ILevelFlow* CurrentLevelFlow() {
    return IngameManager::Instance();
}

void IngameManager::Awake() {
    // Instance() is tested first so that the old pointer is followed only while its object lives.
    // The newest flow wins and the earlier one is destroyed.
    if (Instance() && instance != this) engine::Destroy(&instance->Owner());
    instance = this;
    instanceObject = &Owner();
}

void IngameManager::OnDestroy() {
    // A replaced flow can reach this after its successor has registered in Awake; the test keeps
    // it from wiping the successor's registration.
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
    // Stored before raising, so a handler that reads IngameState() already sees the new value.
    ingameState = value;
    IngameStateChanged.Raise(value);
}

// ---------------------------------------------------------------------------------------------
// The state machine.

void IngameManager::StartGame() {
    // Two ways in: a taken revive, or the very first start with at least one map built. With
    // neither, the call is dropped, so a repeated start cannot spawn the first fighters twice.
    const bool resume = continuePending;
    const bool firstStart = !started && !ended && !listMapController.empty();
    if (ingameState == Varnholt::IngameState::Ingame_Playing || (!resume && !firstStart)) return;
    SetIngameState(Varnholt::IngameState::Ingame_Playing);
    // Handlers run inside SetIngameState and may change the state themselves; assigning again
    // makes this transition's state the one that stands.
    ingameState = Varnholt::IngameState::Ingame_Playing;
    countdownAnnounced = false;
    if (resume) {
        // Cleared here so that GameOver() is accepted again and a further StartGame() finds
        // nothing to resume.
        continuePending = false;
        StartRoutine(CRShowViewWithDelay(ViewType::INGAME_VIEW, 0));
        PlayResumeMusic();
        StartRoutine(CRSpawnInitFighters());
        // A revive refills the deploys completely: with a total of 12 and none left, the player
        // has 12 again. CRSpawnInitFighters does not draw on this count.
        currentDeployedFighter = totalDeployFighter;
        // The current map's last enemies may have fallen while the revive was offered.
        CheckMapCleared();
    } else {
        started = true;
        PlayLevelMusic();
        // The camera aims past the current bridge's map anchor: an anchor at z = 120 gives a
        // target of z = 135.
        if (cameraParent)
            cameraParent->MoveToPos(listBridgeGround[bridgeIndex]->MapPosition() +
                                    glm::vec3(0, 0, CameraMapOffset));
        EnterMap(0);
        StartRoutine(CRSpawnInitFighters());
        const int maps = static_cast<int>(listMapController.size());
        // The two flags mark the first and the last map. Three maps give true/false, false/false
        // and false/true; a single map gets both as true.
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
    // Playing begins only in StartGame, so a press before it lands here and ends the level; a
    // press during the revive offer or after the end is dropped.
    if (ingameState != Varnholt::IngameState::Ingame_Playing) {
        // A quit before the first start ends the level; anything later is a stale press.
        if (!started && !ended) GameOver();
        return;
    }
    // The revive is offered at most once per level, and only when the player has ads left.
    // Otherwise the end of the countdown is final.
    if (isRevived || PlayerDataHandler::GetCurrentADs() <= 0) {
        GameOver();
        return;
    }
    engine::Debug::Log("当前广告券>0");
    Revive();
}

void IngameManager::Revive() {
    if (ended || ingameState != Varnholt::IngameState::Ingame_Playing) return;
    // Leaving the playing state also blocks deploys, skill drops and completion while the offer
    // stands. `ended` stays false because the level can still go on.
    SetIngameState(Varnholt::IngameState::Ingame_Revive);
    ingameState = Varnholt::IngameState::Ingame_Revive;
    StartRoutine(CRShowViewWithDelay(ViewType::REVIVE_VIEW, 0));
    PlayPauseMusic();
}

void IngameManager::SetContinueGame() {
    if (ended || continuePending || ingameState != Varnholt::IngameState::Ingame_Revive) return;
    // Set as soon as the revive is taken, so the next countdown to run out leads to GameOver()
    // instead of a second offer.
    isRevived = true;
    // The state remains Ingame_Revive until the delay has passed; this flag rejects a second press
    // and a late GameOver() in that gap, and tells StartGame() to resume.
    continuePending = true;
    StartRoutine(CRStartGameWithDelay(ContinueDelaySeconds));
}

void IngameManager::GameOver() {
    // No playing state is required: the level can be lost before its first start, during play or
    // from an unanswered revive offer.
    if (ended || continuePending) return;
    // Set before handlers are notified, so one that calls GameOver() or CompletedLevel() in
    // response returns at once.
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
    // The end view waits a second while the music stop, the clip and the confetti below start
    // immediately.
    StartRoutine(CRShowViewWithDelay(ViewType::ENDGAME_VIEW, CompletedViewDelaySeconds));
    PlayStopMusic();
    PlayClip(Clip::LevelCompleted);
    if (!confettiEffects.empty() && confettiEffects.front()) {
        // The effects share one parent, so the first one's parent is enough. It is activated
        // before Play() because particle systems under an inactive object would not run.
        if (engine::GameObject* parent = confettiEffects.front()->Owner().Parent()) parent->SetActive(true);
        for (engine::ParticleSystem* confetti : confettiEffects)
            if (confetti) confetti->Play();
    }
    // A test level still shows the whole ending, but leaves the saved level and the leaderboard
    // untouched.
    if (testLevel != 0) return;
    PlayerDataHandler::UpdateCurrentLevel(Utilities::SaturatingAdd(PlayerDataHandler::GetCurrentLevel(), 1));
    // A player without a user name advances but is not posted.
    if (!PlayerDataHandler::GetUserName().empty()) BattleViews::Leaderboard().SetPlayerLeaderboardData();
}

engine::Routine IngameManager::CRShowViewWithDelay(ViewType viewType, float delay) {
    co_await engine::WaitForSeconds(delay);
    BattleViews::ViewShower().OnShowView(viewType);
}

engine::Routine IngameManager::CRStartGameWithDelay(float delay) {
    co_await engine::WaitForSeconds(delay);
    // StartGame() checks its conditions again after the wait, and takes its resume branch because
    // continuePending is still set.
    StartGame();
}

engine::Routine IngameManager::CRSpawnInitFighters() {
    // The entry point is worked out once, before the first wait, so later fighters of this batch
    // use the same bridge even if bridgeIndex moves on. A bridge at z = 0 facing +z gives z = 50.
    const BridgeGroundController* bridge = listBridgeGround[bridgeIndex];
    const glm::vec3 forward = bridge->GetTransform().Forward();
    const glm::vec3 point = bridge->GetTransform().Position() + forward * BridgeEntryDistance;
    // A local copy lives in the routine's frame, so the loop's names stay valid across the waits.
    const std::vector<std::string> names = currentLevelConfigs->ListInitFighterName();
    for (const std::string& name : names) {
        // Tested again after every wait, so no more fighters arrive once the level is lost or won.
        if (ended) co_return;
        PoolManager* pools = Pools();
        FighterController* fighter =
            pools ? pools->GetFighterController(Trimmed(name), FighterType::Player_Fighter) : nullptr;
        if (fighter) {
            // Placed and turned before activation, so the fighter does not appear for a moment at
            // its previous spot; it is initialised before it looks for a target.
            fighter->GetTransform().SetPosition(point);
            fighter->GetTransform().SetRotation(engine::LookRotation(forward));
            fighter->Owner().SetActive(true);
            fighter->OnInit();
            fighter->AttackTarget();
            // With a fighter on the field again, losing them all later may start a new countdown.
            countdownAnnounced = false;
        }
        // The wait also follows a name that yielded no fighter, so the others keep their times:
        // the third name comes two seconds after the first either way.
        co_await engine::WaitForSeconds(InitFighterIntervalSeconds);
    }
}

// ---------------------------------------------------------------------------------------------
// Music and clips, through the sound service when the program has one.

namespace {

SoundManager* Sound() {
    ServicesManager* services = ServicesManager::Instance();
    // Null when either the services or their sound manager is absent; callers then skip playback
    // and the level runs silently.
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
    // Continues the track that Revive() paused, so nothing is loaded again and the position is
    // kept.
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
