#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "battle/BattleLayers.h"
#include "battle/BattleViews.h"
#include "battle/EffectManager.h"
#include "battle/FighterTemplates.h"
#include "battle/GunSoldierTemplateSettings.h"
#include "battle/HeavyTemplateSettings.h"
#include "battle/HeavyTemplates.h"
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
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "foundation/PlayerDataHandler.h"
#include "foundation/ServicesManager.h"
#include "support/BattleSingletons.h"

namespace Varnholt::HeavyTest {

// Frames of 1/64 s: timers and waits land on exact binary fractions, so frame counts are exact.
inline constexpr float Frame = 1.0f / 64.0f;

// A fighter that only records what reaches it. Its life ends through the base's report like a real
// fighter's when `health` runs out.
class DummyFighter : public FighterController {
public:
    FighterID GetFighterID() const override { return fighterID; }
    void OnInit() override {
        BeginLife();
        CurrentHealth = health;
    }
    void OnTakeDamage(float damage) override {
        damageTaken.push_back(damage);
        if (CurrentHealth <= 0) return;
        CurrentHealth -= damage;
        if (CurrentHealth <= 0) ReportDeath();
    }
    void OnReceiveHealth(float amount) override { healthReceived.push_back(amount); }

    float Damage() const { return std::accumulate(damageTaken.begin(), damageTaken.end(), 0.0f); }
    float Healed() const { return std::accumulate(healthReceived.begin(), healthReceived.end(), 0.0f); }

    FighterID fighterID = FighterID::Hangun_Soldier;
    float health = 1e6f;
    std::vector<float> damageTaken;
    std::vector<float> healthReceived;
};

// Counts how often its object is switched off.
class DisableCounter : public engine::Behaviour {
public:
    void OnDisable() override {
        disables++;
        lastFrame = engine::Time::FrameCount();
    }
    int disables = 0;
    long long lastFrame = -1;
};

inline const char* DummyName(FighterType side, FighterID id) {
    if (id == FighterID::Drone_Vehicle)
        return side == FighterType::Player_Fighter ? "Player_Dummy_Drone" : "Enemy_Dummy_Drone";
    return side == FighterType::Player_Fighter ? "Player_Dummy" : "Enemy_Dummy";
}

// Every engine and game singleton a battle test touches, back to its start.
inline void ResetHeavySingletons() {
    engine::Runtime::Reset();
    Varnholt::testing::ResetBattleSingletons();
    ServicesManager::ResetForTests();
    engine::Random::InitState(7);
    engine::Debug::SetConsoleLevel(engine::LogLevel::Error);
}

// A pool with the real bullet, the real rockets, skills and cash label, the heavy fighters from the
// shipped assets, and dummy fighters of both sides (soldiers, and drones in the drone list) on their
// sides' layers with a 0.5 m sphere collider. No level flow, effects or sound.
class HeavyFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        engine::Templates::Register(FighterTemplates::BulletTemplateName, [](engine::GameObject& root) {
            FighterTemplates::BuildBullet(root, GunSoldierTemplateSettings());
        });
        PoolTemplates pools;
        pools.bulletTemplate = FighterTemplates::BulletTemplateName;
        HeavyTemplates::Register(pools);
        for (FighterType side : {FighterType::Player_Fighter, FighterType::Enemy_Fighter})
            for (FighterID id : {FighterID::Hangun_Soldier, FighterID::Drone_Vehicle}) {
                std::string name = DummyName(side, id);
                engine::Templates::Register("Test/" + name, [side, name, id](engine::GameObject& root) {
                    root.layer = side == FighterType::Player_Fighter ? BattleLayers::PlayerFighter
                                                                     : BattleLayers::EnemyFighter;
                    auto* dummy = root.AddComponent<DummyFighter>();
                    dummy->fighterName = name;
                    dummy->fighterType = side;
                    dummy->fighterID = id;
                    root.AddComponent<engine::SphereCollider>(
                        engine::SphereColliderDesc{{0, 0, 0}, 0.5f, false});
                });
                pools.AddFighter(FighterPoolOf(id), "Test/" + name, name, side);
            }
        poolObject = engine::GameObject::Create("PoolManager");
        pool = poolObject->AddComponent<PoolManager>();
        pool->templates = pools;
    }
    void TearDown() override { ResetAll(); }

    static void ResetAll() { ResetHeavySingletons(); }

    // A pooled dummy of that side, active at `position`, with a fresh life.
    DummyFighter* Dummy(FighterType side, glm::vec3 position, FighterID id = FighterID::Hangun_Soldier) {
        auto* fighter = static_cast<DummyFighter*>(pool->GetFighterController(DummyName(side, id), side));
        fighter->GetTransform().SetPosition(position);
        fighter->Owner().SetActive(true);
        fighter->OnInit();
        return fighter;
    }
    // A fighter of a shipped asset brought in like a deploy: from the pool, placed, activated, initialised.
    template <class T>
    T* BringIn(const std::string& fighterName, FighterType side, glm::vec3 position) {
        FighterController* fighter = pool->GetFighterController(fighterName, side);
        if (!fighter) return nullptr;
        fighter->GetTransform().SetPosition(position);
        fighter->Owner().SetActive(true);
        fighter->OnInit();
        return dynamic_cast<T*>(fighter);
    }
    // A ground box whose top face is at height 0.
    static engine::GameObject* Ground(glm::vec3 center = {0, 0, 0}, glm::vec3 size = {200, 1, 200}) {
        engine::GameObject* ground = engine::GameObject::Create("Ground");
        ground->layer = BattleLayers::Ground;
        ground->GetTransform().SetPosition(center - glm::vec3(0, size.y * 0.5f, 0));
        ground->AddComponent<engine::BoxCollider>(engine::BoxColliderDesc{{0, 0, 0}, size, false});
        return ground;
    }
    static void Step(int frames = 1) { engine::Runtime::StepFrames(frames, Frame); }
    static int Frames(float seconds) { return static_cast<int>(seconds / Frame + 0.5f); }

    engine::GameObject* poolObject = nullptr;
    PoolManager* pool = nullptr;
};

}  // namespace Varnholt::HeavyTest
