/*
 * Checks how a map shares its enemies among spawners, how a spawner lays out slots, fills them and
 * wakes its enemies, and how an enemy entry is drawn by weight. The map tests take one map from a
 * pool, give it kinds and a total with OnInit, call CreateEnemies and then step, because placing
 * is spread over frames. Slots and weights are tested on the spawner directly, without a map.
 * Parameter tables hold the worked cases for sharing, grids and draws.
 */
#include <cmath>

#include "SpineTestSupport.h"

namespace Varnholt::SpineTest {
namespace {

const std::string EnemyTank = "Enemy_Test_Tank";

// Builds a kind through the same reader that parses assets. It has a single enemy name with weight
// 1.0, so the draw cannot choose anything else.
FighterConfiguration Kind(FighterID id, const std::string& enemyName) {
    nlohmann::json data = {{"fighterID", static_cast<int>(id)},
                           {"listEnemyConfiguration", {{{"enemyName", enemyName}, {"frequency", 1.0}}}}};
    FighterConfiguration kind;
    engine::AssetReader reader(data, "test kind");
    kind.Read(reader);
    return kind;
}

// The names only number the entries; tests tell the entries apart by their address in the returned
// vector.
std::vector<EnemyConfiguration> Weights(std::vector<float> frequencies) {
    std::vector<EnemyConfiguration> result;
    for (std::size_t i = 0; i < frequencies.size(); i++) {
        nlohmann::json data = {{"enemyName", "Enemy_" + std::to_string(i)}, {"frequency", frequencies[i]}};
        EnemyConfiguration entry;
        engine::AssetReader reader(data, "test weight");
        entry.Read(reader);
        result.push_back(entry);
    }
    return result;
}

// A pool with one map of `spawners` spawners 16 apart (radius 5), ready to be entered.
class MapTest : public BattleFixture {
protected:
    // The first spawner stands at x = -32 and the third at x = 0. With circles of radius 5, a
    // distance of 16 keeps neighbours from overlapping, so fighters of one spawner cannot block
    // the slots of the next.
    MapController* MakeMap(int spawners, int spawnRadius = 5) {
        std::vector<glm::vec2> positions;
        for (int i = 0; i < spawners; i++) positions.push_back({-32.0f + 16.0f * i, 40.0f});
        PoolTemplates pools = TestPools(positions, spawnRadius);
        AddTestFighter(pools, EnemyTank, FighterType::Enemy_Fighter, FighterID::Tank_Vehicle);
        poolManager = engine::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        poolManager->templates = pools;
        MapController* map = poolManager->GetMapController(EnvironmentType::Forest);
        map->Owner().SetActive(true);
        return map;
    }
    PoolManager* poolManager = nullptr;
};

// `shares` has one entry per spawner, in the map's spawner order. Its sum may be less than
// `total`, because rounding down leaves enemies out.
struct ShareCase {
    int total;
    int spawners;
    std::vector<int> shares;
};
// GoogleTest finds this by argument lookup and prints the case with it; otherwise a failure would
// show raw bytes.
void PrintTo(const ShareCase& c, std::ostream* os) {
    *os << c.total << " on " << c.spawners;
}

// The fixture already derives from a GoogleTest base, so the parameter comes in through
// WithParamInterface and not through a second test base.
class ShareTest : public MapTest, public ::testing::WithParamInterface<ShareCase> {};

// The share is total / spawners rounded half to even (at least 1); each spawner takes it until the
// total runs out or the spawners do.
TEST_P(ShareTest, TotalIsSharedAmongSpawnersAndPlaced) {
    const ShareCase& c = GetParam();
    MapController* map = MakeMap(c.spawners);
    map->OnInit({Kind(FighterID::Hangun_Soldier, EnemySoldier)}, c.total);
    map->CreateEnemies();
    EXPECT_EQ(map->SpawnerShares(), c.shares);
    EXPECT_FALSE(map->AllEnemiesPlaced()) << "placing takes a frame per enemy";
    // The largest share in the table is 5, so twelve frames cover every case at one enemy per
    // frame and spawner.
    Step(12);
    EXPECT_TRUE(map->AllEnemiesPlaced());
    // The sum of the shares is what must stand on the map, not the total: 10 on 4 places only 8.
    int placed = 0;
    for (int share : c.shares) placed += share;
    EXPECT_EQ(static_cast<int>(poolManager->FindActiveEnemyFighters().size()), placed);
    for (std::size_t i = 0; i < map->ListSpawner().size(); i++)
        EXPECT_EQ(static_cast<int>(map->ListSpawner()[i]->ListFighter().size()), c.shares[i]);
}

// 11 / 3 = 3.67 rounds to 4, giving 4, 4 and the last 3. 10 / 4 = 2.5 goes to the even 2, so two
// enemies are left out, while 7 / 2 = 3.5 goes to the even 4 and leaves 3 for the second spawner.
// 2 / 5 = 0.4 would round to 0 and is raised to 1, so only the first two spawners get an enemy.
INSTANTIATE_TEST_SUITE_P(Shares, ShareTest,
                         ::testing::Values(ShareCase{11, 3, {4, 4, 3}}, ShareCase{10, 4, {2, 2, 2, 2}},
                                           ShareCase{2, 5, {1, 1, 0, 0, 0}}, ShareCase{1, 3, {1, 0, 0}},
                                           ShareCase{7, 2, {4, 3}}, ShareCase{9, 2, {4, 4}},
                                           ShareCase{5, 1, {5}}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // differ, so 11 on 3 becomes "11On3".
                             return std::to_string(info.param.total) + "On" +
                                    std::to_string(info.param.spawners);
                         });

struct SlotCase {
    FighterID kind;
    int spawnRadius;
    std::size_t slots;
    float spacing;  // between the centre and its nearest neighbour; 0 for a single slot
};
void PrintTo(const SlotCase& c, std::ostream* os) {
    *os << static_cast<int>(c.kind) << " R" << c.spawnRadius;
}

class SlotTest : public BattleFixture, public ::testing::WithParamInterface<SlotCase> {};

// The spawner stands away from the origin and is turned, so a grid that ignored its position or
// its axes would fail.
TEST_P(SlotTest, GridFollowsTheKindsRadiusAndTheSpawnersAxes) {
    engine::GameObject* object = engine::GameObject::Create("EnemySpawner");
    object->GetTransform().SetPosition({10, 0, 20});
    object->GetTransform().SetEulerAngles({0, 90, 0});
    auto* spawner = object->AddComponent<EnemySpawner>();
    spawner->spawnRadius = GetParam().spawnRadius;
    std::vector<glm::vec3> slots = spawner->GetFighterPositions(EnemySpawner::SlotRadius(GetParam().kind));
    ASSERT_EQ(slots.size(), GetParam().slots);
    EXPECT_EQ(slots.front(), glm::vec3(10, 0, 20)) << "the centre comes first";
    // A single slot has no neighbour, and reading slots[1] would run past the end.
    if (GetParam().slots > 1) {
        // Turned 90 degrees, the row runs along world z.
        EXPECT_NEAR(std::abs(slots[1].z - 20), GetParam().spacing, 1e-4f);
        EXPECT_NEAR(slots[1].x, 10, 1e-4f);
    }
    for (const glm::vec3& slot : slots)
        EXPECT_LE(glm::distance(slot, slots.front()), GetParam().spawnRadius + 1e-4f);
}

// Count and spacing depend on kind and radius together: a tank gets only the centre in radius 5
// but nine slots 4.0 apart in radius 8. In the same radius 5 the first soldier kind gets nine
// slots 2.4 apart and the drone nine at 3.0.
INSTANTIATE_TEST_SUITE_P(Grids, SlotTest,
                         ::testing::Values(SlotCase{FighterID::Hangun_Soldier, 5, 9, 2.4f},
                                           SlotCase{FighterID::Drone_Vehicle, 5, 9, 3.0f},
                                           SlotCase{FighterID::Tank_Vehicle, 5, 1, 0},
                                           SlotCase{FighterID::Rocket_Vehicle, 5, 1, 0},
                                           SlotCase{FighterID::Nuclear_Vehicle, 5, 1, 0},
                                           SlotCase{FighterID::Tank_Vehicle, 8, 9, 4.0f},
                                           SlotCase{FighterID::Nuclear_Vehicle, 15, 9, 10.0f}),
                         [](const auto& info) {
                             return "Kind" + std::to_string(static_cast<int>(info.param.kind)) + "Radius" +
                                    std::to_string(info.param.spawnRadius);
                         });

struct PickCase {
    float draw;
    int picked;
};
void PrintTo(const PickCase& c, std::ostream* os) {
    *os << c.draw;
}

class WeightTest : public ::testing::TestWithParam<PickCase> {};

// Weights 0.1, 0.1, 0.2: an entry is taken while the draw is below its weight; a draw equal to the
// sum passes every entry and falls back to the first.
TEST_P(WeightTest, DrawWalksTheWeightsInOrder) {
    auto entries = Weights({0.1f, 0.1f, 0.2f});
    const EnemyConfiguration* picked = EnemySpawner::PickByWeight(entries, GetParam().draw);
    ASSERT_NE(picked, nullptr);
    // The result points into `entries`, so the addresses are compared and the vector has to
    // outlive the pick.
    EXPECT_EQ(picked, &entries[GetParam().picked]);
}

// Running sums of the weights are 0.1, 0.2 and 0.4. A draw of 0.1999 is still below 0.2 and takes
// the second entry, 0.2 itself moves on to the third, and 0.4 is below none of them and returns to
// index 0.
INSTANTIATE_TEST_SUITE_P(Boundaries, WeightTest,
                         ::testing::Values(PickCase{0.0f, 0}, PickCase{0.0999f, 0}, PickCase{0.1f, 1},
                                           PickCase{0.1999f, 1}, PickCase{0.2f, 2}, PickCase{0.399f, 2},
                                           PickCase{0.4f, 0}),
                         [](const auto& info) { return "Draw" + std::to_string(info.index); });

// The third weight is 0.2 of 0.4, so half of the 4000 draws should pick it. The seed is fixed to
// make the run repeatable, and the tolerance of 0.04 allows 160 picks either way, about five
// standard deviations.
TEST(WeightDraws, HeavierEntryIsPickedInProportion) {
    engine::Random::InitState(11);
    auto entries = Weights({0.1f, 0.1f, 0.2f});
    int third = 0;
    const int draws = 4000;
    for (int i = 0; i < draws; i++) third += EnemySpawner::GetEnemyConfiguration(entries) == &entries[2];
    EXPECT_NEAR(third / static_cast<double>(draws), 0.5, 0.04);
    // An empty list has no first entry to fall back to, so the answer is null.
    EXPECT_EQ(EnemySpawner::GetEnemyConfiguration({}), nullptr);
}

TEST_F(MapTest, EnemiesStayIdleUntilAPlayerFighterEntersTheCircle) {
    MapController* map = MakeMap(1);
    map->OnInit({Kind(FighterID::Hangun_Soldier, EnemySoldier)}, 4);
    map->CreateEnemies();
    Step(10);
    EnemySpawner* spawner = map->ListSpawner().front();
    const glm::vec3 center = spawner->GetTransform().Position();
    // The circle has radius 5: at 5.6 from the centre the player is just outside, and at 4.5
    // further down it is inside.
    TestFighter* player =
        BringIn(PlayerSoldier, FighterType::Player_Fighter, center + glm::vec3(0, 0, -5.6f));
    StepSeconds(0.5f);
    for (TestFighter* enemy : ActiveEnemies()) EXPECT_FALSE(enemy->IsAttacked);

    player->GetTransform().SetPosition(center + glm::vec3(0, 0, -4.5f));
    // The wake-up needs only a short moment, not the next frame. A count of exactly one per enemy
    // also rules out repeated starts.
    StepSeconds(0.12f);
    EXPECT_TRUE(spawner->IsAwake());
    for (TestFighter* enemy : ActiveEnemies()) EXPECT_EQ(enemy->attackStarts, 1);
}

TEST_F(MapTest, AnOccupiedSlotDelaysPlacingUntilItIsFree) {
    MapController* map = MakeMap(1);
    // The spawner is looked up with FindSpawners because the blocker must stand on its centre
    // before OnInit and CreateEnemies run.
    const glm::vec3 center = map->FindSpawners().front()->GetTransform().Position();
    TestFighter* blocker = BringIn(PlayerSoldier, FighterType::Player_Fighter, center);
    map->OnInit({Kind(FighterID::Tank_Vehicle, EnemyTank)}, 1);
    map->CreateEnemies();
    // Far more frames than a single enemy needs, so an empty map here means that placing is
    // waiting and not merely slow.
    Step(20);
    EXPECT_TRUE(ActiveEnemies().empty()) << "a tank has only the centre slot";
    blocker->GetTransform().SetPosition(center + glm::vec3(0, 0, -30));
    Step(2);
    ASSERT_EQ(ActiveEnemies().size(), 1u);
    EXPECT_EQ(ActiveEnemies().front()->GetTransform().Position(), center);
}

// A share past the slots would leave the spawner placing forever; it places what fits and wakes.
TEST_F(MapTest, ShareLargerThanTheSlotsIsCutAndLogged) {
    MapController* map = MakeMap(1);
    // In the default radius 5 a tank has one slot, so a share of 3 is two too many.
    map->OnInit({Kind(FighterID::Tank_Vehicle, EnemyTank)}, 3);
    engine::LogCapture log;
    map->CreateEnemies();
    Step(5);
    EXPECT_TRUE(log.Contains("needs more than its 1 slots", engine::LogLevel::Warning));
    EXPECT_TRUE(map->AllEnemiesPlaced());
    EXPECT_EQ(ActiveEnemies().size(), 1u);
    const glm::vec3 center = map->ListSpawner().front()->GetTransform().Position();
    // Three units from the centre is inside the circle. That the spawner wakes shows it has left
    // its placing phase in spite of the cut share.
    BringIn(PlayerSoldier, FighterType::Player_Fighter, center + glm::vec3(0, 0, -3));
    StepSeconds(0.12f);
    EXPECT_TRUE(map->ListSpawner().front()->IsAwake());
}

TEST_F(MapTest, EnemyNameWithoutTemplateIsSkippedAndLogged) {
    MapController* map = MakeMap(1);
    // No template of this name is in the pool. Both enemies must be given up without holding back
    // AllEnemiesPlaced, or the map could not finish placing.
    map->OnInit({Kind(FighterID::Hangun_Soldier, "Enemy_Nobody")}, 2);
    engine::LogCapture log;
    map->CreateEnemies();
    Step(3);
    EXPECT_TRUE(log.Contains("no enemy template named 'Enemy_Nobody'", engine::LogLevel::Error));
    EXPECT_TRUE(map->AllEnemiesPlaced());
    EXPECT_TRUE(ActiveEnemies().empty());
}

// There is no spawner to share the total of 5 with. The map must count as placed straight after
// CreateEnemies, without a single step.
TEST_F(MapTest, MapWithoutSpawnersIsLoggedAndCountsAsPlaced) {
    MapController* map = MakeMap(0);
    map->OnInit({Kind(FighterID::Hangun_Soldier, EnemySoldier)}, 5);
    engine::LogCapture log;
    map->CreateEnemies();
    EXPECT_TRUE(log.Contains("no enemy spawner", engine::LogLevel::Error));
    EXPECT_TRUE(map->AllEnemiesPlaced());
}

}  // namespace
}  // namespace Varnholt::SpineTest
