/*
 * Checks the scenery read from the battle world settings and the objects built from it. One test
 * loads the shipped world and asks for scenery under each environment number, another builds the
 * first map twice and compares the two results, and the last feeds hand-made JSON with faulty
 * entries through the reader. The fixture resets the engine and battle singletons around each
 * test, so the builds of one test do not carry over into the next.
 */
#include <cmath>
#include <vector>

#include "SpineTestSupport.h"
#include "battle/BattleSceneSettings.h"
#include "engine/Collider.h"
#include "engine/MeshRenderer.h"
#include "engine/NavMeshSource.h"

namespace Varnholt::SpineTest {
namespace {

using SceneryTest = BattleFixture;

std::shared_ptr<const BattleWorldSettings> ShippedWorld() {
    return engine::Resources::Load<BattleWorldSettings>(BattleWorldSettings::AssetName);
}

// Where each prop and patch of a built map's scenery stands.
std::vector<glm::vec3> Placements(const engine::GameObject& scenery, const std::string& name) {
    std::vector<glm::vec3> placements;
    // Only direct children count, and the positions come out in child order, so two builds can be
    // compared element by element.
    for (const engine::Transform* child : scenery.GetTransform().Children())
        if (child->Owner().Name() == name) placements.push_back(child->localPosition);
    return placements;
}

TEST_F(SceneryTest, EveryEnvironmentOfTheShippedWorldHasSceneryThatReadsCleanly) {
    // The capture has to exist before the load, or errors logged while the asset is read would not
    // be counted.
    engine::LogCapture log;
    auto world = ShippedWorld();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    for (int environment = 0; environment < EnvironmentTypeCount; environment++) {
        const SceneryLayout* scenery = world->Scenery(static_cast<EnvironmentType>(environment));
        ASSERT_NE(scenery, nullptr) << environment;
        EXPECT_FALSE(scenery->props.empty()) << environment;
        EXPECT_FALSE(scenery->patchColors.empty()) << environment;
    }
}

// The scenery is for the eye: nothing in it is hit by a cast or baked into the navigation mesh,
// props stand off the map's sides, patches lie flat on it, and a rebuild puts everything back
// where it was.
TEST_F(SceneryTest, SceneryIsLooksOnlyOffTheSidesAndTheSameOnEveryBuild) {
    auto world = ShippedWorld();
    ASSERT_NE(world, nullptr);
    ASSERT_FALSE(world->maps.empty());
    const MapLayout& layout = world->maps.front();
    const SceneryLayout* scenery = world->Scenery(layout.environmentType);
    ASSERT_NE(scenery, nullptr);

    std::vector<glm::vec3> props[2], patches[2];
    for (int build = 0; build < 2; build++) {
        // The first root is still there when the second is made. Each build looks for its holder
        // under its own root, so the two do not mix.
        engine::GameObject* root = engine::GameObject::Create("Map");
        BattleScene::BuildMap(*root, layout, scenery);
        engine::GameObject* holder = root->FindChild("Scenery");
        ASSERT_NE(holder, nullptr);
        std::vector<engine::Collider*> colliders;
        holder->GetComponentsInChildren(colliders, true);
        std::vector<engine::NavMeshSource*> sources;
        holder->GetComponentsInChildren(sources, true);
        EXPECT_TRUE(colliders.empty());
        EXPECT_TRUE(sources.empty());
        std::vector<engine::MeshRenderer*> renderers;
        holder->GetComponentsInChildren(renderers, true);
        EXPECT_GT(renderers.size(), 50u) << "the sides are not bare";
        props[build] = Placements(*holder, "Prop");
        patches[build] = Placements(*holder, "Patch");
    }
    ASSERT_FALSE(props[0].empty());
    ASSERT_EQ(patches[0].size(), static_cast<std::size_t>(scenery->patches));
    // The sides lie at half the width from x = 0: on a map 20 wide, x = -12 is outside, while x =
    // 10 fails for being exactly on the side.
    for (const glm::vec3& prop : props[0]) EXPECT_GT(std::abs(prop.x), layout.width / 2) << prop.x;
    for (const glm::vec3& patch : patches[0]) {
        EXPECT_LT(std::abs(patch.x), layout.width / 2);
        EXPECT_GT(patch.z, 0.0f);
        EXPECT_LT(patch.z, layout.length);
    }
    EXPECT_EQ(props[0], props[1]);
    EXPECT_EQ(patches[0], patches[1]);
}

TEST_F(SceneryTest, BrokenSceneryEntriesAreReportedAndDropped) {
    // Of the three patch colours the first is kept, the second is a string and the third has a
    // component of 2; of the two props the first has no parts. The empty list is spelled
    // json::array() because empty braces would give null. The second scenery repeats environment 0
    // and the third uses 9, so one scenery with one colour and one prop remains.
    nlohmann::json json = {
        {"class", "BattleWorldSettings"},
        {"sceneries",
         {{{"environmentType", 0},
           {"patchColors", {{0.1, 0.2, 0.3, 1.0}, "green", {2, 0, 0, 1}}},
           {"props", {{{"parts", nlohmann::json::array()}}, {{"parts", {{{"mesh", "Sphere"}}}}}}}},
          {{"environmentType", 0}},
          {{"environmentType", 9}}}}};
    engine::LogCapture log;
    BattleWorldSettings world;
    engine::AssetReader reader(json, "test world");
    world.Read(reader);
    ASSERT_EQ(world.sceneries.size(), 1u) << "the repeat and the unknown environment are dropped";
    const SceneryLayout* forest = world.Scenery(EnvironmentType::Forest);
    ASSERT_NE(forest, nullptr);
    EXPECT_EQ(forest->patchColors.size(), 1u);
    EXPECT_EQ(forest->props.size(), 1u) << "a prop without parts is dropped";
    EXPECT_EQ(world.Scenery(EnvironmentType::Desert), nullptr);
    EXPECT_TRUE(log.Contains("patchColors[1]", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("patchColors[2]", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("repeats the environment", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("names no environment", engine::LogLevel::Error));
}

}  // namespace
}  // namespace Varnholt::SpineTest
