// The battle screens' layout assets: the shipped ones read cleanly, and damaged values are
// reported and keep their defaults instead of breaking a screen.

#include <filesystem>
#include <ostream>
#include <string>

#include "BattleViewTestSupport.h"
#include "interface/views/BattleViewLayouts.h"

namespace Varnholt::BattleViewTest {
namespace {

TEST(BattleLayoutAssets, TheShippedLayoutsReadWithoutAProblem) {
    engine::Resources::Reset();
    engine::LogCapture log;
    EXPECT_NE(engine::Resources::Load<IngameViewLayout>(IngameViewLayout::AssetName), nullptr);
    EXPECT_NE(engine::Resources::Load<ReviveViewLayout>(ReviveViewLayout::AssetName), nullptr);
    EXPECT_NE(engine::Resources::Load<EndGameViewLayout>(EndGameViewLayout::AssetName), nullptr);
    // A damaged value is only logged and replaced by its default, so a layout that loads is not
    // proof of a clean asset. The log has to be empty of errors and warnings as well.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

// One damaged asset, given as JSON in memory so that no file is needed.
struct DamageCase {
    std::string name;
    nlohmann::json asset;
    std::string reported;  // the field named in the report
};
void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}
class DamagedLayoutTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedLayoutTest, IsReportedAndKeepsTheDefault) {
    engine::LogCapture log;
    IngameViewLayout layout;
    // Never read into, so it holds the built-in values that the damaged layout is compared with.
    const IngameViewLayout defaults;
    engine::AssetReader reader(GetParam().asset, "damaged.json");
    layout.Read(reader);
    EXPECT_TRUE(log.Contains(GetParam().reported)) << "the report names the field";
    // These three values are compared in each case, so damage to one field must not disturb the
    // others either.
    EXPECT_EQ(layout.levelText.fontSize, defaults.levelText.fontSize);
    EXPECT_EQ(layout.slotBar.rect.sizeDelta, defaults.slotBar.rect.sizeDelta);
    EXPECT_EQ(layout.referenceResolution, defaults.referenceResolution);
}

// The cases cover a misspelt key, wrong types, a pair with three numbers and a zero width. In the
// last one the valid 1080 is dropped too: the resolution keeps its default as a whole.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedLayoutTest,
    ::testing::Values(
        DamageCase{"UnknownField", {{"levelTxt", {{"fontSize", 10}}}}, "levelTxt"},
        DamageCase{"ElementNotAnObject", {{"levelText", 12}}, "levelText"},
        DamageCase{"FontSizeNotANumber", {{"levelText", {{"fontSize", "big"}}}}, "fontSize"},
        DamageCase{"SizeNotAPair", {{"slotBar", {{"rect", {{"sizeDelta", {1, 2, 3}}}}}}}, "sizeDelta"},
        DamageCase{"ResolutionZero", {{"referenceResolution", {0, 1080}}}, "referenceResolution"}),
    [](const auto& info) { return info.param.name; });

TEST(BattleLayoutAssets, AViewWithoutItsLayoutAssetIsStillBuilt) {
    ResetAll();
    // The resource root is shared by the whole process, so it is remembered here and put back at
    // the end.
    const std::string previous = engine::Resources::Root();
    const std::string folder = ::testing::TempDir() + "varnholt-no-layouts";
    std::filesystem::create_directories(folder);
    // Points the loader at a folder without layout assets before the view is created.
    engine::Resources::SetRoot(folder);
    engine::LogCapture log;
    IngameViewController::RegisterTemplate();
    engine::GameObject* object = engine::Templates::Instantiate(IngameViewController::TemplateName);
    ASSERT_NE(object, nullptr);
    auto* view = object->GetComponent<IngameViewController>();
    ASSERT_NE(view, nullptr);
    // The view's parts must exist even so, built from the layout's defaults, while the missing
    // asset is still logged as an error.
    EXPECT_NE(view->slotScrollRect, nullptr);
    EXPECT_NE(view->lightningSkillButton, nullptr);
    EXPECT_TRUE(log.Contains("UI/IngameView", engine::LogLevel::Error));
    engine::Resources::SetRoot(previous);
    ResetAll();
}

}  // namespace
}  // namespace Varnholt::BattleViewTest
