#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "foundation/CoreArchitecture.h"
#include "foundation/PlayerDataHandler.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace Varnholt {

// The driver of the scene "Home", where the game starts. Each time the scene starts it writes a
// new player's record (or gives a saved one the starting fighters it lacks), fixes the frame rate, lets only
// a signed-in platform account past (the game quits otherwise), starts a server-clock sync, shows the home
// view and sets up the decoration: the current environment's scenery and an endless display battle of muzzle
// flashes and fireballs.
class HomeManager : public engine::Behaviour, public CoreController {
public:
    static constexpr const char* SceneName = "Home";
    static constexpr int TargetFrameRate = 60;
    static constexpr float HandgunPlayerToEnemySeconds = 0.1f;
    static constexpr float HandgunCycleSeconds = 1.0f;
    static constexpr float RocketPlayerToEnemySeconds = 0.2f;
    static constexpr float RocketCycleSeconds = 4.0f;
    static constexpr int FireballPathSteps = 40;      // the flight has this many steps after its start
    static constexpr float FireballTargetZ = 30.0f;   // local z where a fireball lands
    static constexpr float FireballArcHeight = 6.0f;  // the arc's control point above the midpoint
    static constexpr float ExplosionSeconds = 1.0f;
    static constexpr float ExplosionFadeSeconds = 1.0f;
    static constexpr const char* LoginFailedLog = "登录失败，退出游戏";
    static constexpr const char* LoginPassedLog = "登录成功，继续下面逻辑";
    // The tank every new player owns, whatever its unlock price.
    static constexpr const char* FirstTankName = PlayerDataHandler::FirstTankName;

    // --- Scene fields.
    engine::ParticleSystem* enemyHandgunMuzzle = nullptr;
    engine::ParticleSystem* enemyRocketMuzzle = nullptr;
    engine::ParticleSystem* enemyFlamwthrowerMuzzle = nullptr;  // played once and left running
    engine::ParticleSystem* playerHandgunMuzzle = nullptr;
    engine::ParticleSystem* playerRocketMuzzle = nullptr;
    engine::ParticleSystem* playerFlamwthrowerMuzzle = nullptr;
    // Each fireball's explosion is the last child of its object.
    engine::ParticleSystem* playerFireBallEffect = nullptr;
    engine::ParticleSystem* enemyFireBallEffect = nullptr;
    // One decoration per environment, each named after its EnvironmentType.
    std::vector<engine::ObjectRef> environmentObjects;

    void Start() override;

    // The record of a player who has none yet: the defaults, the coin service's initial coins, and
    // every fighter free to unlock plus the first tank, all at level 1.
    static PlayerData FirstRunRecord();
    // (1 - t)² from + 2 (1 - t) t middle + t² to.
    static glm::vec3 CalculateQuadraticBezierPoint(float t, glm::vec3 from, glm::vec3 middle, glm::vec3 to);

    // True once the start-up has passed the login gate and shown the home view.
    bool StartUpFinished() const { return startUpFinished; }

private:
    engine::Routine CRStartUp();
    void ShowCurrentEnvironment();
    engine::Routine CRPlayHandgunMuzzleEffects();
    engine::Routine CRPlayRocketMuzzleEffects();
    engine::Routine CRMovePlayerFireball();
    engine::Routine CRMoveEnemyFireball();
    engine::Routine CRMoveFireball(engine::ParticleSystem* fireball);

    bool startUpFinished = false;
};

}  // namespace Varnholt
