// The deploy slot, skill button and map item on their own, stepped by the frame loop.

#include <functional>
#include <ostream>
#include <string>

#include "BattleViewTestSupport.h"
#include "engine/Image.h"

namespace Varnholt::BattleViewTest {
namespace {

// Runs widgets without a battle or a view manager, so a test that needs the level flow has to
// create it itself.
class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        engine::Debug::SetConsoleLevel(engine::LogLevel::Error);
    }
    void TearDown() override { ResetAll(); }

    // Each call makes a new object, so two widgets built in one test never share a root.
    static engine::GameObject& Root() { return *engine::GameObject::Create("Widget"); }
};

// Both cooldown widgets run the same routine; only how they are read and started differs.
struct CooldownWidget {
    // Also used as the test's name suffix, so it must be unique and hold only characters that
    // GoogleTest accepts there.
    std::string name;
    // Builds the widget with this cooldown and returns its ready test, its cooldown start and reset.
    std::function<void(float seconds, std::function<bool()>& ready, std::function<void()>& cooldown,
                       std::function<void()>& reset, engine::Image*& overlay)>
        build;
};

// GoogleTest finds this by argument lookup and prints the name in messages in place of the
// struct's raw bytes.
void PrintTo(const CooldownWidget& widget, std::ostream* out) {
    *out << widget.name;
}

const CooldownWidget CooldownWidgets[] = {
    {"FighterSlot",
     [](float seconds, auto& ready, auto& cooldown, auto& reset, engine::Image*& overlay) {
         auto* slot = FighterSlotController::Build(*engine::GameObject::Create("Slot"), FighterSlotLayout());
         slot->OnInit(PlayerSoldier, FighterID::Hangun_Soldier);
         // Set after OnInit, because OnInit writes this field itself from the level flow's
         // cooldown list.
         slot->spawnDelayTime = seconds;
         ready = [slot] { return slot->IsAbleToDrag(); };
         cooldown = [slot] { slot->Cooldown(); };
         reset = [slot] { slot->OnReset(); };
         overlay = slot->cooldownImage;
     }},
    {"SkillButton",
     [](float seconds, auto& ready, auto& cooldown, auto& reset, engine::Image*& overlay) {
         auto* button = SkillButtonController::Build(*engine::GameObject::Create("Button"),
                                                     SkillType::Lightning_Skill, SkillButtonLayout());
         button->OnInit(seconds);
         // The button reports cooling rather than readiness, so the answer is turned round to
         // match the slot.
         ready = [button] { return !button->IsCooling(); };
         cooldown = [button] { button->Cooldown(); };
         reset = [button] { button->OnReset(); };
         overlay = button->cooldownImage;
     }},
};

class CooldownTest : public WidgetTest, public ::testing::WithParamInterface<CooldownWidget> {
protected:
    // The builder fills the four members below through its reference parameters. They stay empty
    // until this runs, so it has to be the first call in each test.
    void Build(float seconds) { GetParam().build(seconds, ready, cooldown, reset, overlay); }
    bool OverlayShown() const { return overlay->Owner().ActiveSelf(); }

    // These closures hold plain pointers to the widget and are valid only while its game object
    // lives.
    std::function<bool()> ready;
    std::function<void()> cooldown;
    std::function<void()> reset;
    engine::Image* overlay = nullptr;
};

TEST_P(CooldownTest, TheOverlayEmptiesLinearlyAndTheWidgetIsReadyInTheFrameItHides) {
    Build(1.0f);
    Step();  // a frame of 1/64 s has passed, so the first step of the routine adds it
    EXPECT_TRUE(ready());
    EXPECT_FALSE(OverlayShown());

    cooldown();
    EXPECT_FALSE(ready());
    EXPECT_TRUE(OverlayShown());
    // The routine takes its first step inside cooldown() itself and adds the last frame's 1/64 s,
    // so the fill has already moved before the next Step.
    EXPECT_FLOAT_EQ(overlay->fillAmount, 1.0f - 1.0f / 64);
    Step(31);
    // One step at the start and 31 more make 32/64 s, which is half of the second.
    EXPECT_FLOAT_EQ(overlay->fillAmount, 0.5f);
    EXPECT_FALSE(ready());
    Step(31);
    // That makes 63 of 64 steps, with one left in the overlay.
    EXPECT_FLOAT_EQ(overlay->fillAmount, 1.0f / 64);
    EXPECT_FALSE(ready());
    Step();  // t reaches 1: the fill is 0 and the next step hides it
    EXPECT_FLOAT_EQ(overlay->fillAmount, 0.0f);
    EXPECT_FALSE(ready());
    Step();
    EXPECT_TRUE(ready());
    EXPECT_FALSE(OverlayShown());
}

TEST_P(CooldownTest, AResetMidCooldownMakesItReadyAtOnce) {
    Build(3.0f);
    cooldown();
    Step(Frames(1.0f));
    ASSERT_FALSE(ready());
    reset();
    EXPECT_TRUE(ready());
    EXPECT_FALSE(OverlayShown());
    // These 3 s together with the first one outlast the whole cooldown, so a routine that was
    // still running would have shown itself by now.
    Step(Frames(3.0f));
    EXPECT_TRUE(ready()) << "the stopped cooldown does not come back";
}

// No Step runs here, so the cooldown has to end within the call itself.
TEST_P(CooldownTest, ACooldownOfZeroIsOverAtOnce) {
    Build(0.0f);
    cooldown();
    EXPECT_TRUE(ready());
    EXPECT_FALSE(OverlayShown()) << "no overlay stays up over a ready widget";
}

TEST_P(CooldownTest, TheTimeScaleHoldsTheCooldown) {
    Build(1.0f);
    cooldown();
    engine::Time::SetTimeScale(0);
    Step(Frames(5.0f));
    EXPECT_FALSE(ready());
    engine::Time::SetTimeScale(1);
    // With the time scale at 0 the five seconds added nothing, so the full second is still to run:
    // 64 frames to empty the overlay and one more to hide it.
    Step(Frames(1.0f) + 1);
    EXPECT_TRUE(ready());
}

INSTANTIATE_TEST_SUITE_P(Widgets, CooldownTest, ::testing::ValuesIn(CooldownWidgets),
                         [](const auto& info) { return info.param.name; });

TEST_F(WidgetTest, ASlotTakesItsCooldownFromTheLevelFlowAndShowsItsFightersName) {
    auto* flowObject = engine::GameObject::Create("IngameManager");
    auto* flow = flowObject->AddComponent<IngameManager>();
    // The soldier's entry stands second on purpose: a slot that just took the first entry would
    // get 7.5 instead of 2.0.
    nlohmann::json list = {{{"fighterName", "Player_Rifle_Soldier_0"}, {"cooldownTime", 7.5}},
                           {{"fighterName", PlayerSoldier}, {"cooldownTime", 2.0}}};
    for (const auto& entry : list) {
        engine::AssetReader reader(entry, "test cooldown");
        CooldownConfiguration cooldown;
        ASSERT_TRUE(cooldown.Read(reader));
        flow->listCooldownConfiguration.push_back(cooldown);
    }
    auto* slot = FighterSlotController::Build(Root(), FighterSlotLayout());
    slot->OnInit(PlayerSoldier, FighterID::Hangun_Soldier);
    EXPECT_FLOAT_EQ(slot->spawnDelayTime, 2.0f);
    EXPECT_EQ(slot->FighterName(), PlayerSoldier);
    EXPECT_EQ(slot->FighterID(), FighterID::Hangun_Soldier);
    EXPECT_EQ(slot->fighterImage->sprite, nullptr) << "no icon among the resources";
    // A second OnInit on the same slot must replace the name, the label and the cooldown of the
    // first.
    slot->OnInit("Player_Unlisted_Soldier_3", FighterID::Rifle_Soldier);
    EXPECT_FLOAT_EQ(slot->spawnDelayTime, 7.5f) << "an unlisted name takes the first entry's";
    EXPECT_EQ(slot->nameText->text, "Unlisted Soldier");
}

struct NameCase {
    std::string fighterName;
    std::string label;
};
void PrintTo(const NameCase& c, std::ostream* out) {
    *out << c.fighterName;
}
// DisplayName is called without any widget, so this suite needs no engine reset.
class SlotNameTest : public ::testing::TestWithParam<NameCase> {};
TEST_P(SlotNameTest, ReadsWithoutSideAndNumber) {
    EXPECT_EQ(FighterSlotController::DisplayName(GetParam().fighterName), GetParam().label);
}
// The leading "Player_" and a numeric last part are dropped, and other underscores become spaces.
// "X" isn't a number and stays, and "Custom_" keeps its last underscore as a space. The cases are
// named by index because an empty fighter name can't serve as a test name.
INSTANTIATE_TEST_SUITE_P(Names, SlotNameTest,
                         ::testing::Values(NameCase{"Player_Rifle_Soldier_0", "Rifle Soldier"},
                                           NameCase{"Player_Tank_Vehicle_12", "Tank Vehicle"},
                                           NameCase{"Player_Melee_Soldier_X", "Melee Soldier X"},
                                           NameCase{"Custom_", "Custom "}, NameCase{"", ""}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// How a map item looks after OnInit, for each place in the row.
struct MapItemCase {
    std::string name;
    bool firstItem, lastItem;
    float dotFill;
    // False only for a last map that isn't also the first; a level with a single map still shows
    // its bar.
    bool barShown;
};
void PrintTo(const MapItemCase& c, std::ostream* out) {
    *out << c.name;
}
class MapItemInitTest : public WidgetTest, public ::testing::WithParamInterface<MapItemCase> {};
TEST_P(MapItemInitTest, ShowsItsPlaceInTheRow) {
    const MapItemCase& c = GetParam();
    auto* item = MapItemController::Build(Root(), MapItemLayout());
    // The text reads foes left over foes in all, so a new item with 4 foes starts at "4/4".
    item->OnInit(4, c.firstItem, c.lastItem);
    EXPECT_EQ(item->enemyText->text, "4/4");
    EXPECT_TRUE(item->dotSlider->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(item->dotSlider->fillAmount, c.dotFill);
    EXPECT_EQ(item->progressPanel->Owner().ActiveSelf(), c.barShown);
    if (c.barShown) {
        EXPECT_FLOAT_EQ(item->progressSlider->fillAmount, 0.0f);
    }
}
INSTANTIATE_TEST_SUITE_P(Places, MapItemInitTest,
                         ::testing::Values(MapItemCase{"First", true, false, 1.0f, true},
                                           MapItemCase{"Middle", false, false, 0.0f, true},
                                           MapItemCase{"Last", false, true, 0.0f, false},
                                           MapItemCase{"OnlyMap", true, true, 1.0f, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(WidgetTest, AClearedMapFillsItsBarInASecondAndTheNextDotAfterIt) {
    auto* current = MapItemController::Build(Root(), MapItemLayout());
    auto* next = MapItemController::Build(Root(), MapItemLayout());
    current->OnInit(3, true, false);
    next->OnInit(2, false, true);
    // Runs a frame before the routines start, so that their first step has 1/64 s to add.
    Step();

    // Despite the method's name, the argument is the number of foes still standing, not the number
    // destroyed.
    current->UpdateDestroyedEnemy(1);
    EXPECT_EQ(current->enemyText->text, "1/3");
    Step(Frames(2.0f));
    EXPECT_FLOAT_EQ(current->progressSlider->fillAmount, 0.0f) << "a count above 0 only changes the text";

    current->UpdateDestroyedEnemy(0);
    next->UpdateDotSlider();
    EXPECT_EQ(current->enemyText->text, "0/3");
    // The fill takes its first step inside the call, so 31 more frames bring it to 32/64, which is
    // one half.
    Step(Frames(0.5f) - 1);
    EXPECT_NEAR(current->progressSlider->fillAmount, 0.5f, 1e-6);
    EXPECT_FLOAT_EQ(next->dotSlider->fillAmount, 0.0f);
    Step(Frames(0.5f));
    EXPECT_FLOAT_EQ(current->progressSlider->fillAmount, 1.0f);
    EXPECT_FLOAT_EQ(next->dotSlider->fillAmount, 0.0f) << "the dot waits a whole second";
    // The dot's fill starts after the one-second wait and lasts half a second, so a quarter second
    // brings it to about 0.5. The tolerance of 1/32 is what one frame adds to a fill of that
    // length.
    Step(Frames(0.25f));
    EXPECT_NEAR(next->dotSlider->fillAmount, 0.5f, 1.0f / 32);
    Step(Frames(0.25f) + 1);
    EXPECT_FLOAT_EQ(next->dotSlider->fillAmount, 1.0f);
}

}  // namespace
}  // namespace Varnholt::BattleViewTest
