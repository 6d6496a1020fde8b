#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "battle/BattleLayers.h"
#include "battle/BattleViews.h"
#include "battle/EffectManager.h"
#include "battle/FighterTemplates.h"
#include "battle/GunSoldierTemplateSettings.h"
#include "battle/IngameManager.h"
#include "battle/PoolManager.h"
#include "battle/fighters/FighterController.h"
#include "engine/Collider.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/Physics.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "foundation/PlayerDataHandler.h"
#include "support/BattleSingletons.h"

namespace Varnholt::testing {

// Frames of 1/64 s: timers and waits land on exact binary fractions, so frame counts are exact.
inline constexpr float Frame = 1.0f / 64.0f;

// A fighter that only records what reaches it.
class DummyFighter : public FighterController {
public:
    FighterID GetFighterID() const override { return fighterID; }
    void OnInit() override { inits++; }
    void AttackTarget() override { attacks++; }
    void OnTakeDamage(float damage) override { damageTaken.push_back(damage); }
    void OnReceiveHealth(float amount) override { healthReceived.push_back(amount); }

    FighterID fighterID = FighterID::Hangun_Soldier;
    std::vector<float> damageTaken;
    std::vector<float> healthReceived;
    int inits = 0;
    int attacks = 0;
};

// Counts every bullet the pool hands out as it is activated, with where and which way it starts.
class ShotRecorder : public engine::Behaviour {
public:
    struct Shot {
        glm::vec3 position;
        glm::vec3 forward;
        long long frame;
    };
    static inline std::vector<Shot> shots;
    void OnEnable() override {
        shots.push_back({GetTransform().Position(), GetTransform().Forward(), engine::Time::FrameCount()});
    }
};

// Calls `each` on every frame from its Update, the way a soldier's routine drives its gun.
class FrameDriver : public engine::Behaviour {
public:
    std::function<void()> each;
    void Update() override {
        if (each) each();
    }
};

// A pool with the real bullet and two dummy fighters ("Player_Dummy", "Enemy_Dummy"), on their
// sides' layers with a 0.5 m sphere collider; no level flow, effects or sound.
class BattleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        ResetSingletons();
        engine::Random::InitState(7);
        ShotRecorder::shots.clear();
        engine::Templates::Register(FighterTemplates::BulletTemplateName, [](engine::GameObject& root) {
            FighterTemplates::BuildBullet(root, GunSoldierTemplateSettings());
            root.AddComponent<ShotRecorder>();
        });
        for (FighterType side : {FighterType::Player_Fighter, FighterType::Enemy_Fighter}) {
            std::string name = side == FighterType::Player_Fighter ? "Player_Dummy" : "Enemy_Dummy";
            engine::Templates::Register("Test/" + name, [side, name](engine::GameObject& root) {
                root.layer = side == FighterType::Player_Fighter ? BattleLayers::PlayerFighter
                                                                 : BattleLayers::EnemyFighter;
                auto* dummy = root.AddComponent<DummyFighter>();
                dummy->fighterName = name;
                dummy->fighterType = side;
                root.AddComponent<engine::SphereCollider>(engine::SphereColliderDesc{{0, 0, 0}, 0.5f, false});
            });
        }
        poolObject = engine::GameObject::Create("PoolManager");
        pool = poolObject->AddComponent<PoolManager>();
        pool->templates.bulletTemplate = FighterTemplates::BulletTemplateName;
        pool->templates.AddFighter(FighterPool::Soldier, "Test/Player_Dummy", "Player_Dummy",
                                   FighterType::Player_Fighter);
        pool->templates.AddFighter(FighterPool::Soldier, "Test/Enemy_Dummy", "Enemy_Dummy",
                                   FighterType::Enemy_Fighter);
    }
    void TearDown() override {
        engine::Runtime::Reset();
        ResetSingletons();
    }
    static void ResetSingletons() { ResetBattleSingletons(); }

    // A pooled dummy of that side, active at `position`.
    DummyFighter* Dummy(FighterType side, glm::vec3 position) {
        auto* fighter = static_cast<DummyFighter*>(pool->GetFighterController(
            side == FighterType::Player_Fighter ? "Player_Dummy" : "Enemy_Dummy", side));
        fighter->GetTransform().SetPosition(position);
        fighter->Owner().SetActive(true);
        return fighter;
    }
    // A ground box whose top face is at height 0.
    static engine::GameObject* Ground(glm::vec3 center, glm::vec3 size) {
        engine::GameObject* ground = engine::GameObject::Create("Ground");
        ground->layer = BattleLayers::Ground;
        ground->GetTransform().SetPosition(center - glm::vec3(0, size.y * 0.5f, 0));
        ground->AddComponent<engine::BoxCollider>(engine::BoxColliderDesc{{0, 0, 0}, size, false});
        return ground;
    }
    static void Step(int frames) { engine::Runtime::StepFrames(frames, Frame); }

    engine::GameObject* poolObject = nullptr;
    PoolManager* pool = nullptr;
};

}  // namespace Varnholt::testing
