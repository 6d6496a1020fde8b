/*
 * Healing, lightning and slamming are cast through a spawner, or taken from the pool directly, and
 * then stepped frame by frame while dummy fighters record the healing and damage they receive. The
 * checks cover when an effect lands, whom it reaches and when the skill's object is freed for
 * reuse. Side and physics layer are set apart on purpose, so that a fighter on the wrong layer
 * shows whether the skill looks at the fighter's side too. Timing is counted in scaled time, so a
 * paused game holds a skill where it is.
 */
#include "HeavyTestSupport.h"

#include "battle/skills/HealingSkillController.h"
#include "battle/skills/LightningSkillController.h"
#include "battle/skills/SkillSpawner.h"
#include "battle/skills/SlammingSkillController.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"

namespace Varnholt::HeavyTest {
namespace {

class SkillTest : public HeavyFixture {
protected:
    // The tests place it at the origin, so a dummy's coordinates are also its offset from the
    // centre of the skill.
    SkillSpawner* Spawner(glm::vec3 position) {
        engine::GameObject* object = engine::Templates::Instantiate(HeavyTemplates::SkillSpawnerTemplateName);
        object->GetTransform().SetPosition(position);
        return object->GetComponent<SkillSpawner>();
    }
    // A dummy whose collider covers everything the skills can reach.
    DummyFighter* Everywhere(FighterType side, int layer) {
        // The layer is given apart from the side, so that a player fighter can be put among the
        // enemies' colliders. With a radius of 40 a hit does not depend on where a bolt comes
        // down.
        DummyFighter* dummy = Dummy(side, {0, 0, 0});
        dummy->Owner().layer = layer;
        dummy->Owner().GetComponent<engine::SphereCollider>()->SetRadius(40);
        return dummy;
    }
};

struct MarkerCase {
    const char* name;
    SkillType skill;
    glm::vec4 color;
    float scale;
};
void PrintTo(const MarkerCase& c, std::ostream* os) {
    *os << c.name;
}

class SkillMarker : public SkillTest, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(SkillMarker, ShowsTheSkillsColourAndSize) {
    SkillSpawner* spawner = Spawner({0, 0, 0});
    // The marker starts hidden and appears once a skill is chosen, so this must be checked before
    // UpdateSkill.
    ASSERT_FALSE(spawner->spawnerRenderer->Owner().ActiveSelf());
    spawner->UpdateSkill(GetParam().skill);
    EXPECT_TRUE(spawner->spawnerRenderer->Owner().ActiveSelf());
    EXPECT_EQ(spawner->spawnerRenderer->color, GetParam().color);
    EXPECT_EQ(spawner->spawnerRenderer->GetTransform().localScale,
              glm::vec3(GetParam().scale, GetParam().scale, 1));
}

// A value outside the known skills gets the same look as lightning, which the last case pins down.
INSTANTIATE_TEST_SUITE_P(
    Skills, SkillMarker,
    ::testing::Values(MarkerCase{"Healing", SkillType::Healing_Skill, {0, 1, 0, 1}, 6.5f},
                      MarkerCase{"Slamming", SkillType::Slamming_Skill, {1, 0, 0, 1}, 6.5f},
                      MarkerCase{"Lightning", SkillType::Lightning_Skill, {0, 1, 1, 1}, 6.0f},
                      MarkerCase{"Unknown", static_cast<SkillType>(7), {0, 1, 1, 1}, 6.0f}),
    [](const auto& info) { return std::string(info.param.name); });

struct HealingCase {
    const char* name;
    float seconds;
    int ticks;
};
void PrintTo(const HealingCase& c, std::ostream* os) {
    *os << c.name;
}

class HealingTicks : public SkillTest, public ::testing::WithParamInterface<HealingCase> {};

// Ticks every 0.1 s while a single-precision countdown stays above 0, each a tenth of the rate.
TEST_P(HealingTicks, CountDownInTenthsOfASecond) {
    DummyFighter* player = Dummy(FighterType::Player_Fighter, {2, 0, 0});
    SkillSpawner* spawner = Spawner({0, 0, 0});
    spawner->UpdateSkill(SkillType::Healing_Skill);
    spawner->SpawnHealingSkill(20, GetParam().seconds);
    // Casting hides the marker that UpdateSkill had shown.
    EXPECT_FALSE(spawner->spawnerRenderer->Owner().ActiveSelf());
    // At 64 frames a second 0.1 s is 6.4 frames, so a wait takes 7, about 9 percent longer than
    // asked. The factor 1.2 and the extra half second leave room for that: 100 ticks take about
    // 700 frames, and the ten second case steps some 800.
    Step(Frames(GetParam().seconds * 1.2f + 0.5f));  // each 0.1 s wait lasts whole frames
    EXPECT_EQ(player->healthReceived.size(), static_cast<std::size_t>(GetParam().ticks));
    if (!player->healthReceived.empty()) {
        // A rate of 20 a second gives 2 per tick.
        EXPECT_FLOAT_EQ(player->healthReceived.front(), 2.0f);
    }
}

// Five seconds give 51 ticks, not 50: repeatedly taking 0.1 off in single precision leaves a tiny
// rest above 0 after the fiftieth, enough for one more. From 1 and 10 the rounding falls the other
// way, so they give the plain 10 and 100.
INSTANTIATE_TEST_SUITE_P(Durations, HealingTicks,
                         ::testing::Values(HealingCase{"OneSecond", 1, 10}, HealingCase{"FiveSeconds", 5, 51},
                                           HealingCase{"TenSeconds", 10, 100}, HealingCase{"Zero", 0, 0},
                                           HealingCase{"Negative", -1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkillTest, HealingReachesOnlyPlayerFightersOncePerOwnCollider) {
    DummyFighter* player = Dummy(FighterType::Player_Fighter, {1, 0, 0});
    DummyFighter* twoColliders = Dummy(FighterType::Player_Fighter, {-1, 0, 0});
    twoColliders->Owner().AddComponent<engine::SphereCollider>(
        engine::SphereColliderDesc{{0, 0.5f, 0}, 0.5f, false});
    // An enemy on the player layer, a player collider on a child, a player out of the zone.
    DummyFighter* enemy = Dummy(FighterType::Enemy_Fighter, {0, 0, 1});
    enemy->Owner().layer = BattleLayers::PlayerFighter;
    DummyFighter* childOnly = Dummy(FighterType::Player_Fighter, {0, 0, -1});
    // With its own collider off, this fighter can be found through the child's collider alone. It
    // gets nothing, so the collider must sit on the same object as the fighter.
    childOnly->Owner().GetComponent<engine::SphereCollider>()->SetEnabled(false);
    engine::GameObject* child = engine::GameObject::Create("Arm", &childOnly->Owner());
    child->layer = BattleLayers::PlayerFighter;
    child->AddComponent<engine::SphereCollider>();
    DummyFighter* outside = Dummy(FighterType::Player_Fighter, {0, 0, 7});

    Spawner({0, 0, 0})->SpawnHealingSkill(10, 1);
    Step(Frames(1.5f));
    // Ten ticks of 1 make 10. The fighter with two colliders is healed through both in each tick
    // and ends at 20.
    EXPECT_FLOAT_EQ(player->Healed(), 10);
    EXPECT_FLOAT_EQ(twoColliders->Healed(), 20);
    EXPECT_TRUE(enemy->healthReceived.empty());
    EXPECT_TRUE(childOnly->healthReceived.empty());
    EXPECT_TRUE(outside->healthReceived.empty());
}

// The active skill object of a template, found by its name.
engine::GameObject* ActiveSkill(const char* templateName) {
    return engine::GameObject::Find(templateName);
}

TEST_F(SkillTest, HealingFreesItself2sAfterItsLastTick) {
    Spawner({0, 0, 0})->SpawnHealingSkill(10, 1);
    // Found while it is still active and kept as a pointer, so its state can be read after it is
    // freed.
    engine::GameObject* skill = ActiveSkill(HeavyTemplates::HealingTemplateName);
    ASSERT_NE(skill, nullptr);
    // One second of ticks and the 2 s wait end near 3 s; the checks at 2.9 and 3.1 s bracket that
    // moment.
    Step(Frames(2.9f));
    EXPECT_TRUE(skill->ActiveSelf());
    Step(Frames(0.2f));
    EXPECT_FALSE(skill->ActiveSelf());
}

TEST_F(SkillTest, LightningBoltsLand0_7sApartAndTheSkillFreesItself2sAfterTheLast) {
    DummyFighter* enemy = Everywhere(FighterType::Enemy_Fighter, BattleLayers::EnemyFighter);
    // On the enemy layer on purpose: a layer filter alone would let the bolts hurt it.
    DummyFighter* player = Everywhere(FighterType::Player_Fighter, BattleLayers::EnemyFighter);
    ASSERT_NE(enemy, player);
    Spawner({0, 0, 0})->SpawnLightningSkill(7);
    engine::GameObject* skill = ActiveSkill(HeavyTemplates::LightningTemplateName);
    ASSERT_NE(skill, nullptr);
    std::vector<float> impacts;
    // Notes the time at which each new damage entry appears, to within a frame. The enemy's single
    // collider takes one entry per bolt, so the entries count the bolts.
    for (int frame = 1; frame <= Frames(5.2f); frame++) {
        Step(1);
        while (impacts.size() < enemy->damageTaken.size()) impacts.push_back(frame * Frame);
    }
    ASSERT_EQ(impacts.size(), 5u);
    // The bolts are due at 0.5, 1.2, 1.9, 2.6 and 3.3 s, with two frames of tolerance. The last
    // one plus 2 s is 5.3 s, so the skill is still active at 5.2 and gone at 5.4.
    for (std::size_t i = 0; i < impacts.size(); i++) EXPECT_NEAR(impacts[i], 0.5f + 0.7f * i, 2 * Frame) << i;
    EXPECT_TRUE(player->damageTaken.empty());  // player fighters are never hurt, whatever their layer
    EXPECT_TRUE(skill->ActiveSelf());
    Step(Frames(0.2f));
    EXPECT_FALSE(skill->ActiveSelf());
}

TEST_F(SkillTest, LightningBoltHitsEnemiesWithin2_5OfItsImpactPoint) {
    DummyFighter* enemy = Dummy(FighterType::Enemy_Fighter, {0, 0, 0});
    engine::Templates::Register("Test/OneBolt", [](engine::GameObject& root) {
        HeavyTemplateSettings settings;
        settings.lightningBolts = 1;
        HeavyTemplates::BuildLightningSkill(root, settings);
    });
    pool->templates.lightningTemplate = "Test/OneBolt";
    // Taken from the pool directly instead of cast by a spawner, because the test needs the
    // controller itself to read where the bolt starts.
    auto* skill = pool->GetLightningSkillController();
    skill->GetTransform().SetPosition({30, 0, 30});
    skill->Owner().SetActive(true);
    skill->OnInit(9);
    // Where the bolt will land: straight below where it starts.
    glm::vec3 start = skill->lightningTrailEffects[0]->GetTransform().Position();
    glm::vec3 impact(start.x, 0, start.z);
    // The foe's centre is 2.9 from the impact but its collider's edge 2.4, inside the 2.5 reach.
    // The other one, at 3.1, has its edge at 2.6 and is missed.
    enemy->GetTransform().SetPosition(impact + glm::vec3(2.4f + 0.5f, 0, 0));  // collider 0.5 across
    DummyFighter* far = Dummy(FighterType::Enemy_Fighter, impact + glm::vec3(0, 0, 3.1f));
    // The first bolt lands 0.5 s after the cast, so 0.6 s is enough.
    Step(Frames(0.6f));
    EXPECT_EQ(enemy->damageTaken, std::vector<float>{9});
    EXPECT_TRUE(far->damageTaken.empty());
}

TEST_F(SkillTest, LightningWithoutBoltsFreesItselfAtOnce) {
    engine::Templates::Register("Test/NoBolts", [](engine::GameObject& root) {
        HeavyTemplates::BuildLightningSkill(root, HeavyTemplateSettings());
        auto* skill = root.GetComponent<LightningSkillController>();
        skill->lightningSlamEffects.clear();  // bolts without impacts are left out
    });
    pool->templates.lightningTemplate = "Test/NoBolts";
    engine::LogCapture log;
    Spawner({0, 0, 0})->SpawnLightningSkill(5);
    EXPECT_TRUE(log.Contains("only 0 impact effects", engine::LogLevel::Error));
    auto* skill = pool->GetLightningSkillController();
    EXPECT_FALSE(skill->Owner().ActiveSelf());
    // The pool hands out the same object again while it is inactive, so a skill that ended at once
    // is still there for reuse.
    EXPECT_EQ(skill, pool->GetLightningSkillController());
}

TEST_F(SkillTest, SlamLands41FramesAfterTheCastOnEveryEnemyWithin6) {
    // The dummies' colliders add 0.5 to the reach of 6: at 5.4 this one is well inside, while the
    // one at 6.6 stays just beyond 6.5.
    DummyFighter* near = Dummy(FighterType::Enemy_Fighter, {5.4f, 0, 0});
    DummyFighter* far = Dummy(FighterType::Enemy_Fighter, {0, 0, 6.6f});
    DummyFighter* player = Dummy(FighterType::Player_Fighter, {1, 0, 0});
    player->Owner().layer = BattleLayers::EnemyFighter;
    Spawner({0, 0, 0})->SpawnSlammingSkill(30);
    Step(40);
    EXPECT_TRUE(near->damageTaken.empty());
    Step(1);
    EXPECT_EQ(near->damageTaken, std::vector<float>{30});
    EXPECT_TRUE(far->damageTaken.empty());
    EXPECT_TRUE(player->damageTaken.empty());
}

TEST_F(SkillTest, PausedSlamDoesNotLand) {
    DummyFighter* enemy = Dummy(FighterType::Enemy_Fighter, {1, 0, 0});
    Spawner({0, 0, 0})->SpawnSlammingSkill(30);
    Step(20);
    engine::Time::SetTimeScale(0);
    Step(300);
    EXPECT_TRUE(enemy->damageTaken.empty());
    engine::Time::SetTimeScale(1);
    // The 20 frames before the pause and these 20 make 40 moving frames, one short of the landing;
    // the 300 paused ones do not count.
    Step(20);
    EXPECT_TRUE(enemy->damageTaken.empty());
    Step(1);
    EXPECT_EQ(enemy->damageTaken, std::vector<float>{30});
}

TEST_F(SkillTest, SecondSlamInFlightTakesAnotherObjectAndBothLand) {
    DummyFighter* enemy = Dummy(FighterType::Enemy_Fighter, {0, 0, 0});
    SkillSpawner* spawner = Spawner({0, 0, 0});
    spawner->SpawnSlammingSkill(10);
    Step(10);
    spawner->SpawnSlammingSkill(20);
    // The first slam lands at 10 + 31 = 41 frames. The second, cast at frame 10, lands at frame
    // 51, ten later. The different damages show which is which, and that the second cast did not
    // restart the first or change its damage.
    Step(31);
    EXPECT_EQ(enemy->damageTaken, std::vector<float>{10});
    Step(10);
    EXPECT_EQ(enemy->damageTaken, (std::vector<float>{10, 20}));
}

}  // namespace
}  // namespace Varnholt::HeavyTest
