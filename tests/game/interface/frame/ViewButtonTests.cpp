// Every screen of the game, walked as the screenshot tour walks it, with its layout files as shipped,
// missing, cut short or with every field broken, on screens of three shapes: each button a screen
// needs is shown whole inside the screen, nothing lies over its middle, and a press there reaches it.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "FrameTestSupport.h"
#include "GameWindow.h"
#include "ScreenshotTour.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "interface/panels/UpgradePanelController.h"
#include "interface/scenes/HomeManager.h"
#include "interface/views/DailyRewardViewController.h"
#include "interface/views/EndGameViewController.h"
#include "interface/views/FighterViewController.h"
#include "interface/views/HomeViewController.h"
#include "interface/views/IngameViewController.h"
#include "interface/views/LeaderboardViewController.h"
#include "interface/views/LoadingViewController.h"
#include "interface/views/ReviveViewController.h"
#include "interface/widgets/DailyRewardItemController.h"
#include "interface/widgets/FighterSlotController.h"
#include "interface/widgets/FighterUIItemController.h"
#include "interface/widgets/SkillButtonController.h"

namespace Varnholt::FrameTest {
namespace {

namespace fs = std::filesystem;

// The state of the layout files that a case runs with. SetUp turns the value into files on disk,
// and the expectations stay the same for all four.
enum class LayoutFiles { Shipped, Missing, CutShort, FieldsBroken };

struct ScreenShape {
    const char* name;
    int width;
    int height;
};

// One run of the whole walk: a state of the layout files on one screen shape.
struct ButtonCase {
    LayoutFiles files;
    ScreenShape shape;
};

const char* Name(LayoutFiles files) {
    switch (files) {
        case LayoutFiles::Shipped:
            return "Shipped";
        case LayoutFiles::Missing:
            return "Missing";
        case LayoutFiles::CutShort:
            return "CutShort";
        case LayoutFiles::FieldsBroken:
            return "FieldsBroken";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new enumerator is not handled.
    return "?";
}

void PrintTo(const ButtonCase& c, std::ostream* out) {
    *out << Name(c.files) << " " << c.shape.name;
}

// Binary mode keeps the bytes as they are on disk, so a shipped layout is copied unchanged. A file
// that cannot be opened gives an empty string.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a press needs to do to the widget.
enum class Check {
    // The checks build on each other: CheckTarget stops after the first part for Shown and after
    // the hit test for Touched. Clicked and Focused pass both parts and then end in different
    // presses.
    Shown,    // drawn whole inside the screen
    Touched,  // and the topmost hit at its middle (a drag starts there)
    Clicked,  // and a press there clicks it
    Focused,  // and a press there puts the typing in it
};

struct Target {
    // Also the key for the label check, so a button's name must match its layout field to the
    // letter; a description matches no field and skips that check.
    std::string name;  // the layout field of a button with a label, else a description
    // Not owned. The list is made afresh at each stop of the tour and used there at once, so the
    // pointer need not outlive the screen.
    const engine::Component* widget;
    Check check;
    bool clear = false;  // laid over a shown widget to take its presses; not drawn itself
};

// Looked up on each call, so no reference to a manager from before a reset is kept.
ViewManager& Views() {
    return *ViewManager::Instance();
}

// A null widget counts as not active, and so does one whose own flag is on but whose parent is
// hidden.
bool Active(const engine::Component* widget) {
    return widget && widget->Owner().ActiveInHierarchy();
}

// The shown panel's unlock or upgrade button, or while its price is out of reach the button and the
// clear catcher over it that takes the press instead.
void AddPanelTargets(const UpgradePanelController& panel, std::vector<Target>& targets) {
    // The two pairs go through the same steps, and a button that is not shown adds nothing, so a
    // panel gives targets just for the button it currently offers.
    for (auto [button, catcher] : {std::pair{panel.unlockButton, panel.unlockShortCatcher},
                                   std::pair{panel.upgradeButton, panel.upgradeShortCatcher}}) {
        if (!Active(button)) continue;
        // With no catcher over it, the button itself has to take the press.
        if (!Active(catcher)) {
            targets.push_back({"the panel's button", button, Check::Clicked});
            continue;
        }
        // The catcher lies on top here, so a hit test on the button would find the catcher. The
        // button is therefore checked for being drawn, and the click is asked of the catcher.
        targets.push_back({"the panel's button under its catcher", button, Check::Shown});
        targets.push_back({"the short-of-coins catcher", catcher, Check::Clicked, true});
    }
}

// The widgets each screen of the tour needs, and the layout file of its view.
std::vector<Target> TargetsOf(const std::string& shot, std::string& layoutFile) {
    // The picture's file name picks the screen. The layout file goes back through the reference,
    // because CheckTarget needs it to look up the shipped labels.
    if (shot == "loading.png") {
        LoadingViewController& loading = *Views().LoadingViewController();
        layoutFile = "LoadingView";
        return {{"bar", loading.loadingSliderImage, Check::Shown},
                {"percent", loading.loadingPercentText, Check::Shown}};
    }
    // Taken before the name is compared, so the home view has to exist at every stop after the
    // loading screen. The same goes for the in-game view further down.
    HomeViewController& home = *Views().HomeViewController();
    if (shot == "home.png") {
        layoutFile = "HomeView";
        return {{"settingButton", home.settingButton, Check::Clicked},
                {"rewardAdButton", home.rewardAdButton, Check::Clicked},
                {"playButton", home.playButton, Check::Clicked},
                {"tankButton", home.tankButton, Check::Clicked},
                {"leaderboardButton", home.leaderboardButton, Check::Clicked},
                {"rewardButton", home.rewardButton, Check::Clicked},
                {"shareButton", home.shareButton, Check::Clicked},
                {"rateAppButton", home.rateAppButton, Check::Clicked}};
    }
    if (shot == "settings.png") {
        layoutFile = "HomeView";
        // Listed again although the home screen has it, because the button must still be reachable
        // while the settings are open.
        return {{"settingButton", home.settingButton, Check::Clicked},
                {"soundButton", home.soundButton, Check::Clicked},
                {"musicButton", home.musicButton, Check::Clicked},
                {"requireGiftButton", home.requireGiftButton, Check::Clicked},
                {"joinQQGroupButton", home.joinQQGroupButton, Check::Clicked},
                {"copyOpenIdButton", home.copyOpenIdButton, Check::Clicked}};
    }
    if (shot == "giftcode.png") {
        layoutFile = "HomeView";
        // The field is checked for focus and not for a click, since a press on it has to start
        // typing.
        return {{"code field", home.codeField, Check::Focused},
                {"getGiftButton", home.getGiftButton, Check::Clicked},
                {"closeGiftButton", home.closeGiftButton, Check::Clicked}};
    }
    if (shot == "dailyreward.png") {
        DailyRewardViewController& daily = *Views().DailyRewardViewController();
        layoutFile = "DailyRewardView";
        std::vector<Target> targets = {{"claimButton", daily.claimButton, Check::Clicked},
                                       {"freeCoinsButton", daily.freeCoinsButton, Check::Clicked},
                                       {"closeButton", daily.closeButton, Check::Clicked}};
        // The day items are checked for being drawn whole, not for taking presses.
        for (DailyRewardItemController* item : daily.listDailyRewardItemController)
            targets.push_back({"day item", item, Check::Shown});
        return targets;
    }
    if (shot == "leaderboard.png") {
        LeaderboardViewController& board = *Views().LeaderboardViewController();
        layoutFile = "LeaderboardView";
        return {{"name field", board.usernameInputField, Check::Focused},
                {"confirmButton", board.confirmButton, Check::Clicked},
                {"closeButton", board.closeButton, Check::Clicked}};
    }
    if (shot == "fighter.png") {
        FighterViewController& fighters = *Views().FighterViewController();
        layoutFile = "FighterView";
        std::vector<Target> targets = {{"closeButton", fighters.closeButton, Check::Clicked}};
        // Entries that are switched off are passed over, and the search ends at the first active
        // one, so one list entry stands for the list.
        for (FighterUIItemController* entry : fighters.FighterItems())
            if (entry->Owner().ActiveSelf()) {
                targets.push_back({"first list entry", entry->button, Check::Clicked});
                break;
            }
        // Hidden panels are skipped; their buttons would fail the check for being shown.
        for (UpgradePanelController* panel : fighters.panels)
            if (Active(panel)) AddPanelTargets(*panel, targets);
        return targets;
    }
    IngameViewController& ingame = *Views().IngameViewController();
    if (shot == "battle.png") {
        layoutFile = "IngameView";
        // The skills and the deploy slot are tested with Touched, so they need to be the topmost
        // hit but need not be an engine Button with a click listener.
        std::vector<Target> targets = {{"pauseButton", ingame.pauseButton, Check::Clicked},
                                       {"healing skill", ingame.healingSkillButton, Check::Touched},
                                       {"slamming skill", ingame.slammingSkillButton, Check::Touched},
                                       {"lightning skill", ingame.lightningSkillButton, Check::Touched}};
        // Without this test, front() on an empty list would be undefined behaviour. With no active
        // slot, the slot is left out of the targets.
        if (!ingame.ListActiveSlot().empty())
            targets.push_back({"first deploy slot", ingame.ListActiveSlot().front(), Check::Touched});
        return targets;
    }
    if (shot == "pause.png") {
        layoutFile = "IngameView";
        return {{"resumeButton", ingame.resumeButton, Check::Clicked},
                {"quitButton", ingame.quitButton, Check::Clicked}};
    }
    if (shot == "revive.png") {
        ReviveViewController& revive = *Views().ReviveViewController();
        layoutFile = "ReviveView";
        return {{"reviveButton", revive.reviveButton, Check::Clicked},
                {"closeButton", revive.closeButton, Check::Clicked}};
    }
    // No name is compared here, so any picture not handled above is taken for an end-game screen.
    // A new screen in the tour needs its own branch before this point.
    EndGameViewController& end = *Views().EndGameViewController();
    layoutFile = "EndGameView";
    // Decides which of the two buttons is expected: the next level after a win, the replay after a
    // loss. The name changes along with the widget so that the label is looked up under the right
    // field.
    const bool won = shot == "endgame-won.png";
    return {{"claimButton", end.claimButton, Check::Clicked},
            {"doubleCoinButton", end.doubleCoinButton, Check::Clicked},
            {won ? "nextLevelButton" : "replayLevelButton", won ? end.nextLevelButton : end.replayLevelButton,
             Check::Clicked},
            {"homeButton", end.homeButton, Check::Clicked},
            {"characterButton", end.characterButton, Check::Clicked},
            {"rateAppButton", end.rateAppButton, Check::Clicked}};
}

// The graphic's colour alpha times every canvas group's above it.
float ShownAlpha(const engine::Component& widget) {
    // Starts with the graphic on the widget's own object; for a selectable, its target graphic
    // takes precedence when it has one. A widget with neither counts as opaque.
    const engine::Graphic* graphic = widget.Owner().GetComponent<engine::Graphic>();
    if (auto* selectable = dynamic_cast<const engine::Selectable*>(&widget);
        selectable && selectable->targetGraphic)
        graphic = selectable->targetGraphic;
    float alpha = graphic ? graphic->color.w : 1.0f;
    // The walk starts at the widget's own object, so a group placed directly on it counts too. An
    // opaque graphic under groups of 0.5 and 0.8 comes out at 0.4.
    for (const engine::GameObject* object = &widget.Owner(); object; object = object->Parent())
        if (const auto* group = object->GetComponent<engine::CanvasGroup>()) {
            alpha *= group->alpha;
            // The group's own alpha has already been multiplied in; just the groups above it are
            // left out. With the flag on the 0.5 group, the same example gives 0.5.
            if (group->ignoreParentGroups) break;
        }
    return alpha;
}

// A finger's press and release on the point, one frame each.
void Tap(glm::vec2 point) {
    // The press and the release need a step each. Injected together before one step, the second
    // would replace the first and the press could go unseen.
    engine::Input::InjectPointer(point, true);
    engine::Runtime::Step(frame);
    engine::Input::InjectPointer(point, false);
    engine::Runtime::Step(frame);
}

class ViewButtonTest : public FrameTestBase, public ::testing::WithParamInterface<ButtonCase> {
protected:
    void SetUp() override {
        FrameTestBase::SetUp();
        // Set after the base SetUp, which would otherwise put the level back to Warning.
        engine::Debug::SetConsoleLevel(engine::LogLevel::Error);
        // Remembered before the root is changed: SetUp copies from it, ShippedLabel reads from it
        // and TearDown restores it.
        shippedRoot = engine::Resources::Root();
        // The process id keeps test processes that run side by side out of each other's folders.
        folder = fs::temp_directory_path() / ("varnholt-view-buttons-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Everything but the layouts as shipped; the layouts as the case has them.
        for (const fs::directory_entry& entry : fs::directory_iterator(shippedRoot))
            if (entry.path().filename() != "UI")
                fs::copy(entry.path(), folder / entry.path().filename(), fs::copy_options::recursive);
        // In the Missing case the folder itself is absent, not just the files in it.
        if (GetParam().files != LayoutFiles::Missing) fs::create_directories(folder / "UI");
        for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(shippedRoot) / "UI")) {
            const fs::path to = folder / "UI" / entry.path().filename();
            std::string text = ReadText(entry.path());
            switch (GetParam().files) {
                case LayoutFiles::Shipped:
                    break;
                case LayoutFiles::Missing:
                    // Continues the loop over the files, not the switch, so nothing is written for
                    // this entry.
                    continue;
                case LayoutFiles::CutShort:
                    // Cuts by bytes: a file of 1000 bytes keeps its first 500. The closing brace
                    // is lost, so what remains is no longer valid JSON.
                    text.resize(text.size() / 2);
                    break;
                case LayoutFiles::FieldsBroken: {
                    nlohmann::json layout = nlohmann::json::parse(text);
                    // The file stays valid JSON and keeps its class, but the other top-level
                    // values become strings. A button given as an object with a label inside turns
                    // into the plain word, so the reader meets a wrong type instead of a syntax
                    // error.
                    for (auto& [field, value] : layout.items())
                        if (field != "class") value = "broken";
                    text = layout.dump();
                    break;
                }
            }
            // The stream is a temporary, so the file is written out and closed at the end of this
            // statement, before the root is switched to the folder.
            std::ofstream(to, std::ios::binary) << text;
        }
        // Done once the copy is complete, so nothing is loaded from a half-filled folder.
        engine::Resources::SetRoot(folder.string());
        // Has to follow the base SetUp, whose reset sets the default screen size.
        engine::Screen::SetSize(GetParam().shape.width, GetParam().shape.height);
    }
    void TearDown() override {
        // The root goes back before the folder is deleted, so it never points at a folder that is
        // gone. ResetAll makes no call of its own to restore it.
        engine::Resources::SetRoot(shippedRoot);
        std::error_code error;
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not keep the base TearDown from running.
        fs::remove_all(folder, error);
        FrameTestBase::TearDown();
    }

    // The label the shipped layout file gives the button, or nothing when it names none.
    std::optional<std::string> ShippedLabel(const std::string& layoutFile, const std::string& field) const {
        // Read from the shipped files even when the case has broken ones, because the expected
        // label is the same in all cases.
        nlohmann::json layout =
            nlohmann::json::parse(ReadText(fs::path(shippedRoot) / "UI" / (layoutFile + ".json")));
        const nlohmann::json* label = nullptr;
        // The contains calls come first because operator[] on a missing key would add a null
        // entry. They also return false for a value that is not an object.
        if (layout.contains(field) && layout[field].contains("label")) label = &layout[field]["label"];
        if (!label || !label->contains("text")) return std::nullopt;
        return (*label)["text"].get<std::string>();
    }

    // Goes from the weakest demand to the strongest. A failed ASSERT leaves just this function, so
    // the walk goes on with the next target and one run can report several faulty widgets.
    void CheckTarget(const std::string& layoutFile, const Target& target) {
        SCOPED_TRACE(target.name);
        ASSERT_NE(target.widget, nullptr) << "the view has it";
        const engine::GameObject& object = target.widget->Owner();
        ASSERT_TRUE(object.ActiveInHierarchy()) << "it is shown";
        // A clear catcher is meant to be invisible, so the alpha test would fail on it.
        if (!target.clear) {
            EXPECT_GT(ShownAlpha(*target.widget), 0.9f) << "and not see-through";
        }
        const auto* rect = object.GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        // Brings the layout up to date first; the rectangle read below could otherwise date from
        // before the latest change to the view.
        engine::Canvas::ForceUpdateCanvases();
        const engine::Rect onScreen = rect->ScreenRect();
        // Half a pixel of slack on all four sides, so that a widget flush with the edge does not
        // fail on float rounding.
        EXPECT_GE(onScreen.XMin(), -0.5f);
        EXPECT_GE(onScreen.YMin(), -0.5f);
        EXPECT_LE(onScreen.XMax(), engine::Screen::Width() + 0.5f);
        EXPECT_LE(onScreen.YMax(), engine::Screen::Height() + 0.5f);
        EXPECT_GE(onScreen.width, 24.0f) << "wide enough for a finger";
        EXPECT_GE(onScreen.height, 24.0f) << "high enough for a finger";
        if (target.check == Check::Shown) return;

        const glm::vec2 middle = onScreen.Center();
        // The first entry is the topmost hit. The middle stands for the whole widget, so something
        // covering only a corner is not noticed here.
        std::vector<engine::GameObject*> hits = engine::EventSystem::Current()->RaycastAll(middle);
        ASSERT_FALSE(hits.empty()) << "something takes a press at its middle";
        // A hit on a child, such as a label lying on its button, counts as a hit on the widget.
        EXPECT_TRUE(hits.front() == &object || hits.front()->GetTransform().IsChildOf(object.GetTransform()))
            << "it is the topmost hit there, not " << hits.front()->Name();
        if (target.check == Check::Touched) return;

        if (target.check == Check::Focused) {
            auto* field = dynamic_cast<const engine::InputField*>(target.widget);
            ASSERT_NE(field, nullptr);
            Tap(middle);
            EXPECT_TRUE(field->IsFocused()) << "a press there puts the typing in it";
            return;
        }
        // The target holds a const pointer, but the listeners have to be swapped for the press. A
        // widget that is not a Button gives null and fails the next check.
        auto* button = const_cast<engine::Button*>(dynamic_cast<const engine::Button*>(target.widget));
        ASSERT_NE(button, nullptr);
        // Has to be read before the listeners are replaced below; afterwards the test's own
        // listener would be counted.
        EXPECT_GT(button->onClick.ListenerCount(), 0) << "its click is bound";
        EXPECT_TRUE(button->IsInteractable());
        // Entered just when the name is a field whose shipped layout has a label text, so buttons
        // without one and targets with a description pass by.
        if (std::optional<std::string> shipped = ShippedLabel(layoutFile, target.name)) {
            const engine::Transform* label = nullptr;
            // Looks at direct children only. Should several be called Label, the last one is
            // compared.
            for (int child = 0; child < object.GetTransform().ChildCount(); child++)
                if (object.GetTransform().GetChild(child)->Owner().Name() == "Label")
                    label = object.GetTransform().GetChild(child);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->Owner().GetComponent<engine::Text>()->text, *shipped)
                << "the label reads as the shipped layout has it, in both languages";
        }
        // The press goes to a listener of the test's own, so the walk stays on this screen.
        const engine::UIEvent<> bound = button->onClick;
        // The listener holds a reference to this local, so it must be off the button again before
        // the function returns.
        int clicks = 0;
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([&clicks] { clicks++; });
        Tap(middle);
        // Puts the game's own listeners back, which also drops the one that refers to the local
        // counter, so the tour can go on using the button.
        button->onClick = bound;
        // Exactly one: 0 would mean that the press did not reach the button, 2 that one tap was
        // counted twice.
        EXPECT_EQ(clicks, 1) << "a press at its middle clicks it";
    }

    std::string shippedRoot;
    fs::path folder;
};

TEST_P(ViewButtonTest, EveryButtonOfEveryScreenIsShownWholeUncoveredAndPressable) {
    InstallCountingLogin();
    // The screenshot run's record: the tutorial seen, one ad ticket for the revive offer and the
    // double button.
    PlayerData record = HomeManager::FirstRunRecord();
    record.WatchedTutorial = 1;
    record.CurrentADs = 1;
    // Saved before the walk starts, so the views read this record when they are first shown.
    PlayerDataHandler::SaveData(record);
    GameWindow::RegisterScenes();

    std::vector<std::string> visited;
    const int result = ScreenshotTour::Visit([this, &visited](const char* shot) {
        SCOPED_TRACE(shot);
        // Noted before the checks, so a screen with failing widgets still counts as visited and
        // the comparison at the end speaks only of the route.
        visited.push_back(shot);
        std::string layoutFile;
        // Returning true whatever the checks found lets the tour continue, so a failure on one
        // screen does not hide those on later ones.
        for (const Target& target : TargetsOf(shot, layoutFile)) CheckTarget(layoutFile, target);
        return true;
    });
    EXPECT_EQ(result, 0) << "the walk came through every screen";
    // Compares order as well as content: a screen that is skipped, repeated or visited out of turn
    // fails here.
    EXPECT_EQ(visited, std::vector<std::string>(ScreenshotTour::Files.begin(), ScreenshotTour::Files.end()));
}

// The widths are about 1.78, 1.33 and 2.22 times the heights, so the layouts are tried on a shape
// narrower and one wider than the first.
constexpr ScreenShape Wide{"1280x720", 1280, 720};
constexpr ScreenShape Tablet{"1024x768", 1024, 768};
constexpr ScreenShape TallPhone{"2400x1080", 2400, 1080};

// Crosses the four file states with the three shapes, which gives 12 cases, each a full walk
// through the tour.
std::vector<ButtonCase> Cases() {
    std::vector<ButtonCase> cases;
    for (LayoutFiles files :
         {LayoutFiles::Shipped, LayoutFiles::Missing, LayoutFiles::CutShort, LayoutFiles::FieldsBroken})
        for (ScreenShape shape : {Wide, Tablet, TallPhone}) cases.push_back({files, shape});
    return cases;
}

// Gives names such as CutShort_1024x768, made of letters, digits and an underscore, so that one
// case can be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Layouts, ViewButtonTest, ::testing::ValuesIn(Cases()), [](const auto& info) {
    return std::string(Name(info.param.files)) + "_" + std::to_string(info.param.shape.width) + "x" +
           std::to_string(info.param.shape.height);
});

}  // namespace
}  // namespace Varnholt::FrameTest
