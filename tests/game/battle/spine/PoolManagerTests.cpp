/*
 * Checks how the pool manager hands out and reuses objects and how it answers searches for
 * fighters. Most tests fill a manager with templates and bring fighters in without starting a
 * battle; the last one starts a battle because its rule depends on the current map. Searches are
 * tested on hand-placed cases and then against plain scans of the pool lists on random armies. An
 * object counts as free while it is inactive, so activating or deactivating it decides what the
 * next request returns.
 */
#include "SpineTestSupport.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace Varnholt::SpineTest {
namespace {

// Sets up a pool manager on its own, with one soldier per side and two enemy vehicles, one that
// launches rockets and one drone.
class PoolTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        AddTestFighter(pools, PlayerSoldier, FighterType::Player_Fighter, FighterID::Hangun_Soldier);
        AddTestFighter(pools, EnemySoldier, FighterType::Enemy_Fighter, FighterID::Hangun_Soldier);
        AddTestFighter(pools, "Enemy_Test_Rocket_Vehicle", FighterType::Enemy_Fighter,
                       FighterID::Rocket_Vehicle);
        AddTestFighter(pools, "Enemy_Test_Drone", FighterType::Enemy_Fighter, FighterID::Drone_Vehicle);
        engine::GameObject* object = engine::GameObject::Create("PoolManager");
        poolManager = object->AddComponent<PoolManager>();
        poolManager->templates = pools;
    }

    // Filled and assigned to the manager in SetUp. Tests that need further kinds add them to
    // poolManager->templates, since that is what the manager reads.
    PoolTemplates pools;
    PoolManager* poolManager = nullptr;
};

TEST_F(PoolTest, ReusesAFreeInstanceAndMakesANewOneOnlyWhenNoneIsFree) {
    FighterController* first = poolManager->GetFighterController(PlayerSoldier, FighterType::Player_Fighter);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->Owner().ActiveSelf()) << "handed out inactive";
    EXPECT_EQ(first->GetTransform().Position(), glm::vec3(0.0f));
    // Activating the fighter is what marks it as taken. Left inactive, it would still be free and
    // could be handed out again.
    first->Owner().SetActive(true);
    // The handle is taken during the first life. The object is then put away, handed out and
    // activated again, so the pointer stays the same while the handle has to turn false.
    FighterHandle handle = first;

    FighterController* second = poolManager->GetFighterController(PlayerSoldier, FighterType::Player_Fighter);
    EXPECT_NE(second, first) << "the first is in use";
    EXPECT_EQ(poolManager->FighterList(FighterPool::Soldier).size(), 2u);

    first->Owner().SetActive(false);
    EXPECT_EQ(poolManager->GetFighterController(PlayerSoldier, FighterType::Player_Fighter), first);
    // Reuse must not grow the list: it still holds the two fighters made above.
    EXPECT_EQ(poolManager->FighterList(FighterPool::Soldier).size(), 2u);
    first->Owner().SetActive(true);
    EXPECT_FALSE(handle) << "a handle from the previous life must not pass for the reused instance";
}

TEST_F(PoolTest, KeysAreNameAndSideCompared) {
    // The name exists, but on the player side. The two lines below vary the name by a leading
    // space and by case, so only an exact match of name and side finds a template.
    EXPECT_EQ(poolManager->GetFighterController(PlayerSoldier, FighterType::Enemy_Fighter), nullptr);
    EXPECT_EQ(poolManager->GetFighterController(" " + PlayerSoldier, FighterType::Player_Fighter), nullptr);
    EXPECT_EQ(poolManager->GetFighterController("player_test_soldier", FighterType::Player_Fighter), nullptr);
    FighterController* enemy = poolManager->GetFighterController(EnemySoldier, FighterType::Enemy_Fighter);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->FighterType(), FighterType::Enemy_Fighter);
    EXPECT_EQ(poolManager->FindFighterController(&enemy->GetTransform()), enemy);
    // The manager's own transform belongs to no fighter, so the lookup has to give null and not
    // some nearest match.
    EXPECT_EQ(poolManager->FindFighterController(&poolManager->GetTransform()), nullptr);
}

// `seesDrone` tells whether a search for this kind may return a drone at all.
struct SeekerCase {
    FighterID seeker;
    bool seesDrone;
};
void PrintTo(const SeekerCase& c, std::ostream* os) {
    *os << static_cast<int>(c.seeker);
}

class ClosestTargetTest : public PoolTest, public ::testing::WithParamInterface<SeekerCase> {};

// Three foes at the same distance: the later candidate wins, and drones come last for those who see them.
TEST_P(ClosestTargetTest, TiesGoToTheLaterCandidateAndOnlySomeSeeDrones) {
    // All three stand exactly 5 from the origin. Seekers that see drones must get the drone, and
    // the others the launcher, which is searched after the soldier.
    TestFighter* soldier = BringIn(EnemySoldier, FighterType::Enemy_Fighter, {5, 0, 0});
    TestFighter* launcher = BringIn("Enemy_Test_Rocket_Vehicle", FighterType::Enemy_Fighter, {-5, 0, 0});
    TestFighter* drone = BringIn("Enemy_Test_Drone", FighterType::Enemy_Fighter, {0, 0, 5});
    ASSERT_TRUE(soldier && launcher && drone);
    FighterController* target =
        poolManager->FindClosestTarget(glm::vec3(0.0f), FighterType::Player_Fighter, GetParam().seeker);
    EXPECT_EQ(target, GetParam().seesDrone ? static_cast<FighterController*>(drone) : launcher);

    // With the launcher put away, the tie is between soldier and drone, so a seeker without sight
    // of drones falls back to the soldier.
    launcher->Owner().SetActive(false);
    target = poolManager->FindClosestTarget(glm::vec3(0.0f), FighterType::Player_Fighter, GetParam().seeker);
    EXPECT_EQ(target, GetParam().seesDrone ? static_cast<FighterController*>(drone) : soldier);
    EXPECT_EQ(poolManager->FindClosestTarget(glm::vec3(0.0f), FighterType::Enemy_Fighter, GetParam().seeker),
              nullptr)
        << "no foe of an enemy seeker";
}

// Distances that round to the same float are a tie even when their squares differ: the later
// candidate still wins, as it does for equal squares.
TEST_F(PoolTest, ATieOfRoundedDistancesGoesToTheLaterCandidate) {
    // (3, 0, 4) has length 5 and square 25. The loop moves x up by one float at a time until the
    // square is above 25 while its root still rounds to 5.0f.
    glm::vec3 offset(3.0f, 0.0f, 4.0f);
    bool found = false;
    for (int step = 0; step < 4096 && !found; step++) {
        offset.x = std::nextafter(offset.x, 4.0f);
        const float squared = glm::dot(offset, offset);
        found = squared > 25.0f && std::sqrt(squared) == 5.0f;
    }
    // Without such an offset the test would compare two ordinary distances and show nothing about
    // rounding.
    ASSERT_TRUE(found);
    // The first foe is at exactly 5 and the second a hair farther by squares. A search that
    // compared squares would return the first, but the rule asks for the second.
    TestFighter* first = BringIn(EnemySoldier, FighterType::Enemy_Fighter, {5, 0, 0});
    TestFighter* second = BringIn(EnemySoldier, FighterType::Enemy_Fighter, offset);
    ASSERT_TRUE(first && second && first != second);
    EXPECT_EQ(poolManager->FindClosestTarget(glm::vec3(0.0f), FighterType::Player_Fighter,
                                             FighterID::Hangun_Soldier),
              second);
}

// The id's number makes up the test name, so each kind may appear only once in this table.
INSTANTIATE_TEST_SUITE_P(
    Seekers, ClosestTargetTest,
    ::testing::Values(SeekerCase{FighterID::Hangun_Soldier, false},
                      SeekerCase{FighterID::Rifle_Soldier, false},
                      SeekerCase{FighterID::Flamethrower_Soldier, false},
                      SeekerCase{FighterID::Rocket_Soldier, true}, SeekerCase{FighterID::Tank_Vehicle, false},
                      SeekerCase{FighterID::Rocket_Vehicle, true}, SeekerCase{FighterID::Drone_Vehicle, true},
                      SeekerCase{FighterID::Nuclear_Vehicle, true},
                      SeekerCase{FighterID::Melee_Soldier, false}),
    [](const auto& info) { return "Seeker" + std::to_string(static_cast<int>(info.param.seeker)); });

// The side passed to the radius query is the asker's, so it returns foes. The soldier at 1 and the
// drone at exactly 3 count, the edge being included; the soldier at 10 and the player's own
// fighter do not, which gives 2.
TEST_F(PoolTest, RadiusAndSideQueriesCountOnlyActiveFightersAndIncludeDrones) {
    TestFighter* near = BringIn(EnemySoldier, FighterType::Enemy_Fighter, {1, 0, 0});
    BringIn("Enemy_Test_Drone", FighterType::Enemy_Fighter, {0, 0, 3});
    BringIn(EnemySoldier, FighterType::Enemy_Fighter, {10, 0, 0});
    BringIn(PlayerSoldier, FighterType::Player_Fighter, {0, 0, 1});
    EXPECT_EQ(poolManager->FindAllFightersInRadius(FighterType::Player_Fighter, glm::vec3(0.0f), 3.0f).size(),
              2u);
    EXPECT_EQ(poolManager->FindActiveEnemyFighters().size(), 3u);
    // The fighter stays in its pool but is inactive, so the enemy count goes from 3 to 2.
    near->Owner().SetActive(false);
    EXPECT_EQ(poolManager->FindActiveEnemyFighters().size(), 2u);
    EXPECT_EQ(poolManager->FindActivePlayerFighters().size(), 1u);
}

// The lists' own scan, written out as the rule it keeps: the active foe of least distance (as a
// float root), drones last and only for those who see them, a tie to the later in that order.
FighterController* ScanClosest(const PoolManager& pool, glm::vec3 pos, FighterType seeker, FighterID id) {
    // The order matters because ties go to the later candidate: moving drones forward would change
    // which foe wins at equal distance.
    constexpr FighterPool order[] = {FighterPool::Soldier, FighterPool::Tank, FighterPool::RocketVehicle,
                                     FighterPool::NuclearVehicle, FighterPool::Drone};
    FighterController* best = nullptr;
    // Also the limit of the search: a foe farther away than this is not found, and the result
    // stays null.
    float bestDistance = 1000000.0f;
    for (FighterPool kind : order) {
        if (kind == FighterPool::Drone && !PoolManager::CanTargetDrones(id)) continue;
        for (FighterController* fighter : pool.FighterList(kind)) {
            if (fighter->FighterType() == seeker || !fighter->Owner().ActiveInHierarchy()) continue;
            const glm::vec3 offset = fighter->GetTransform().Position() - pos;
            const float distance = std::sqrt(glm::dot(offset, offset));
            // Equality replaces the earlier find, which is what lets the later candidate win. With
            // a plain less-than, the first would win.
            if (distance <= bestDistance) {
                bestDistance = distance;
                best = fighter;
            }
        }
    }
    return best;
}

// With `foes` true the scan keeps the side opposite to `side`, and with false it keeps `side`
// itself. Results come in the order of AllFighterPools and of each list, and callers compare whole
// vectors, so that order is part of the expected answer.
std::vector<FighterController*> ScanSide(const PoolManager& pool, FighterType side, bool foes, glm::vec3 pos,
                                         float radius) {
    std::vector<FighterController*> found;
    for (FighterPool kind : AllFighterPools)
        for (FighterController* fighter : pool.FighterList(kind))
            if ((fighter->FighterType() == side) != foes && fighter->Owner().ActiveInHierarchy() &&
                glm::distance(pos, fighter->GetTransform().Position()) <= radius)
                found.push_back(fighter);
    return found;
}

// Random armies on a whole-number grid, so many foes stand at equal distances, of every pool on both
// sides, with fighters moved, put away, made, destroyed and one carried under a turning parent
// between the searches: every search answers what the scan of the lists does.
TEST_F(PoolTest, SearchesAnswerAsTheScanOfTheListsOnRandomArmies) {
    struct Kind {
        const char* name;
        FighterID id;
    };
    // Six kinds on two sides give twelve templates, with two soldier kinds among them.
    const Kind kinds[] = {{"Soldier", FighterID::Hangun_Soldier},  {"Tank", FighterID::Tank_Vehicle},
                          {"Drone", FighterID::Drone_Vehicle},     {"Rocket", FighterID::Rocket_Vehicle},
                          {"Nuclear", FighterID::Nuclear_Vehicle}, {"Rifle", FighterID::Rifle_Soldier}};
    std::vector<std::pair<std::string, FighterType>> names;
    for (const Kind& kind : kinds)
        for (FighterType side : {FighterType::Player_Fighter, FighterType::Enemy_Fighter}) {
            std::string name =
                std::string(side == FighterType::Player_Fighter ? "Player_" : "Enemy_") + "Army_" + kind.name;
            AddTestFighter(poolManager->templates, name, side, kind.id);
            names.emplace_back(name, side);
        }
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    // The fixed seed makes the generator give the same numbers on each run, so a failing round can
    // be repeated.
    std::mt19937 random(20270101u);
    // The remainder runs from 0 to 16, so coordinates are whole numbers from -8 to 8. So small a
    // grid makes equal distances common.
    auto coordinate = [&random] { return static_cast<float>(static_cast<int>(random() % 17) - 8); };
    auto point = [&] {
        // Three times out of four the height is 0; otherwise it is drawn like the other
        // coordinates.
        return glm::vec3(coordinate(), random() % 4 == 0 ? coordinate() : 0.0f, coordinate());
    };
    // Holds each living fighter once, active or not. It may be empty in the first rounds, so
    // `pick` can return null and the cases below check for it.
    std::vector<FighterController*> fighters;
    auto pick = [&]() -> FighterController* {
        return fighters.empty() ? nullptr : fighters[random() % fighters.size()];
    };
    // One seeker that does not see drones and one that does, so both forms of the drone rule are
    // tested.
    const FighterID seekers[] = {FighterID::Hangun_Soldier, FighterID::Rocket_Soldier};
    int ties = 0;
    for (int round = 0; round < 300; round++) {
        // Of eight equally likely actions, three bring a fighter in, one puts one away, two move
        // one, one turns the holder and one destroys. Armies therefore tend to grow, though
        // destroying happens only in rounds divisible by three.
        switch (random() % 8) {
            case 0:
            case 1:
            case 2: {
                const auto& [name, side] = names[random() % names.size()];
                // BringIn may reuse an object that was put away and is already listed, so it is
                // added only when it is new; otherwise it would be picked more often than the
                // rest.
                if (TestFighter* fighter = BringIn(name, side, point()))
                    if (std::find(fighters.begin(), fighters.end(), fighter) == fighters.end())
                        fighters.push_back(fighter);
                break;
            }
            case 3:
                if (FighterController* fighter = pick()) fighter->Owner().SetActive(false);
                break;
            case 4:
            case 5:
                if (FighterController* fighter = pick()) fighter->GetTransform().SetPosition(point());
                break;
            case 6:
                // Only some rounds attach a fighter, but the holder moves and turns whenever this
                // case comes up. Carried fighters then change place without a call on themselves,
                // which a search relying on remembered positions would miss.
                if (FighterController* fighter = pick(); fighter && round % 5 == 0)
                    fighter->GetTransform().SetParent(&holder->GetTransform());
                holder->GetTransform().SetPosition(point());
                holder->GetTransform().SetEulerAngles({0.0f, 90.0f * static_cast<float>(random() % 4), 0.0f});
                break;
            case 7:
                if (FighterController* fighter = pick(); fighter && round % 3 == 0) {
                    // The pointer leaves the list before its object is destroyed, or a later round
                    // could pick a freed fighter. The step after it gives the destruction a frame
                    // before the searches run.
                    std::erase(fighters, fighter);
                    engine::Destroy(&fighter->Owner());
                    Step();
                }
                break;
        }
        // Eight points, two sides and two seekers over 300 rounds come to 9600 closest-target
        // comparisons.
        for (int query = 0; query < 8; query++) {
            const glm::vec3 from = point();
            for (FighterType side : {FighterType::Player_Fighter, FighterType::Enemy_Fighter}) {
                for (FighterID seeker : seekers) {
                    FighterController* expected = ScanClosest(*poolManager, from, side, seeker);
                    ASSERT_EQ(poolManager->FindClosestTarget(from, side, seeker), expected)
                        << "round " << round << " query " << query;
                    // Counts the other foes at exactly the winning distance. The scan takes that
                    // distance as its radius, and since the radius includes its edge, they are all
                    // found.
                    if (expected) {
                        const float best = glm::distance(from, expected->GetTransform().Position());
                        for (FighterController* other : ScanSide(*poolManager, side, true, from, best))
                            if (other != expected &&
                                glm::distance(from, other->GetTransform().Position()) == best)
                                ties++;
                    }
                }
                // Whole radii from 0 to 8 often fall exactly on grid distances, so the inclusive
                // edge is tested again and again.
                const float radius = static_cast<float>(random() % 9);
                EXPECT_EQ(poolManager->FindAllFightersInRadius(side, from, radius),
                          ScanSide(*poolManager, side, true, from, radius));
                // The huge radius takes distance out of the question, leaving the active fighters
                // of this side in list order.
                const std::vector<FighterController*> own = ScanSide(*poolManager, side, false, from, 1e30f);
                std::vector<FighterController*> active;
                poolManager->FindActiveFighters(side, active);
                EXPECT_EQ(active, own);
                EXPECT_EQ(poolManager->CountActiveFighters(side), static_cast<int>(own.size()));
            }
        }
    }
    EXPECT_GT(ties, 100) << "the armies must hold many equal distances to test the tie rule";
}

// Carries no behaviour. It gives the templated getters a component type to look for, so no real
// bullet or rocket is needed.
class PooledPart : public engine::Behaviour {};

// The builder runs on a new object's root and adds the part, which is how the getter can find it
// on an instance made from this template.
void RegisterPart(const std::string& templateName) {
    engine::Templates::Register(templateName,
                                [](engine::GameObject& root) { root.AddComponent<PooledPart>(); });
}

// The getters return different component types, so the cases compare the owning objects instead. A
// null part gives null, which lets the test fail on its assertion and not on a dereference.
engine::GameObject* ObjectOf(engine::Component* part) {
    return part ? &part->Owner() : nullptr;
}

// `prepare` adds the templates a kind needs and `take` asks the pool for one instance. Both are
// plain function pointers, so the lambdas in the table must not capture anything.
struct DestroyedCase {
    const char* name;
    void (*prepare)(PoolTemplates&);
    engine::GameObject* (*take)(PoolManager&);
};
void PrintTo(const DestroyedCase& c, std::ostream* os) {
    *os << c.name;
}

class DestroyedInstanceTest : public PoolTest, public ::testing::WithParamInterface<DestroyedCase> {};

// Nothing in a level destroys a pooled instance, but one destroyed all the same leaves its pool: the
// next hand-out makes a new one instead of reading, or returning, the freed object.
TEST_P(DestroyedInstanceTest, IsNeverHandedOutAgain) {
    // The templates go straight into the manager, because SetUp has already assigned its own set.
    GetParam().prepare(poolManager->templates);
    engine::GameObject* first = GetParam().take(*poolManager);
    ASSERT_NE(first, nullptr);
    // The instance is destroyed while inactive, that is, while the pool would count it as free and
    // offer it next.
    engine::Destroy(first);
    Step();
    engine::GameObject* second = GetParam().take(*poolManager);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->IsDestroyed());
    // The second object was never activated, so it is still free and a third request has to return
    // it. A manager that made it without pooling it would return yet another one.
    EXPECT_EQ(GetParam().take(*poolManager), second) << "the new one is pooled as the old one was";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DestroyedInstanceTest,
    ::testing::Values(
        DestroyedCase{"Bullet",
                      [](PoolTemplates& templates) {
                          // The same name registers the builder and is entered in the templates;
                          // that name is what links the two.
                          RegisterPart("Test/Bullet");
                          templates.bulletTemplate = "Test/Bullet";
                      },
                      [](PoolManager& pool) { return ObjectOf(pool.GetBulletController<PooledPart>()); }},
        DestroyedCase{"Rocket",
                      [](PoolTemplates& templates) {
                          RegisterPart("Test/Rocket");
                          templates.AddRocket("Test/Rocket", RocketBulletType::Soldier_Bullet);
                      },
                      [](PoolManager& pool) {
                          return ObjectOf(
                              pool.GetRocketBulletController<PooledPart>(RocketBulletType::Soldier_Bullet));
                      }},
        DestroyedCase{
            "Map", [](PoolTemplates& templates) { AddTestMap(templates, "Test_Map", {}); },
            [](PoolManager& pool) { return ObjectOf(pool.GetMapController(EnvironmentType::Forest)); }},
        DestroyedCase{"BridgeGround", [](PoolTemplates& templates) { AddTestBridge(templates); },
                      [](PoolManager& pool) { return ObjectOf(pool.GetBridgeGroundController()); }}),
    [](const auto& info) { return std::string(info.param.name); });

// An enemy gets nothing while its closest player fighter stands before the current map, even when
// another one is inside it.
TEST_F(BattleFixture, EnemiesIgnorePlayersBeforeTheCurrentMapLine) {
    IngameManager* flow = StartBattle(TestPools(), MakeBand());
    const float mapZ = flow->GetZPositon();
    BringIn(PlayerSoldier, FighterType::Player_Fighter, {0, 0, mapZ - 2});
    TestFighter* inside = BringIn(PlayerSoldier, FighterType::Player_Fighter, {0, 0, mapZ + 10});
    PoolManager* pools = PoolManager::Instance();
    // From 1 before the line, the player fighter behind is 1 away and the one inside is 11 away.
    // The closest decides, so the answer is null and the search does not go on to the second.
    EXPECT_EQ(
        pools->FindClosestTarget({0, 0, mapZ - 1}, FighterType::Enemy_Fighter, FighterID::Hangun_Soldier),
        nullptr);
    EXPECT_EQ(
        pools->FindClosestTarget({0, 0, mapZ + 8}, FighterType::Enemy_Fighter, FighterID::Hangun_Soldier),
        inside);
}

}  // namespace
}  // namespace Varnholt::SpineTest
