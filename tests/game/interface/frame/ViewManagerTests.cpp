/*
 * Checks the view manager from two sides, first with recording fakes in place of the real views
 * and then with the game's own templates. In the first part each fake view writes its hooks to one
 * shared journal, so a test can compare the exact order in which views are built, closed,
 * activated and shown. The fixture registers the fake templates before a manager is placed,
 * because placing one already builds the views. The journal pointer is static and shared by the
 * fake views, so it is set and cleared around each test.
 */
#include <string>
#include <vector>

#include "FrameTestSupport.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "interface/views/BaseViewController.h"
#include "interface/views/DailyRewardViewController.h"
#include "interface/views/EndGameViewController.h"
#include "interface/views/FighterViewController.h"
#include "interface/views/HomeViewController.h"
#include "interface/views/IngameViewController.h"
#include "interface/views/LeaderboardViewController.h"
#include "interface/views/LoadingViewController.h"
#include "interface/views/ReviveViewController.h"

namespace Varnholt::FrameTest {
namespace {

// Indexed by the numeric value of ViewType, so the order has to follow the enum: slot 3 is
// "Loading" and is cast to LOADING_VIEW. The names also form the template names, so "Home" is
// registered and later looked for as "HomeView".
const char* const viewNames[ViewManager::ViewCount] = {"Home",   "Leaderboard", "DailyReward", "Loading",
                                                       "Ingame", "Revive",      "EndGame",     "Fighter"};

// A view that writes every hook the manager and the engine call on it into one shared journal.
class JournalView : public BaseViewController {
public:
    // Points at the running fixture's vector and is null between tests. Hooks that run while it is
    // null write nothing.
    static inline std::vector<std::string>* journal = nullptr;
    std::string label;

    void OnEnable() override { Write("activate"); }
    void OnDisable() override { Write("deactivate"); }
    void OnShow() override { Write("show"); }
    // Closing deactivates the view's own object, so an active view writes "close" and then
    // "deactivate". A view that is already inactive writes only "close", and some expected
    // journals below depend on that difference.
    void OnClose() override {
        Write("close");
        Owner().SetActive(false);
    }

private:
    void Write(const std::string& what) {
        if (journal) journal->push_back(what + " " + label);
    }
};

// A manager built from journal views, with the login utility counting its calls.
class ViewManagerTest : public FrameTestBase {
protected:
    using GameObject = engine::GameObject;

    void SetUp() override {
        FrameTestBase::SetUp();
        JournalView::journal = &journal;
        login = InstallCountingLogin();
        for (int slot = 0; slot < ViewManager::ViewCount; slot++) {
            std::string label = viewNames[slot];
            // The lambda runs later, when the manager builds its views, so it holds its own copies
            // of the label and the slot instead of references to loop variables.
            engine::Templates::Register(label + "View", [label, slot](engine::GameObject& root) {
                auto* view = root.AddComponent<JournalView>();
                view->label = label;
                view->viewType = static_cast<ViewType>(slot);
            });
        }
    }
    void TearDown() override {
        // Cleared before the base teardown, so views that are taken down there can no longer write
        // to the journal.
        JournalView::journal = nullptr;
        FrameTestBase::TearDown();
    }

    // Places a manager and then drops the entries written while it built its views, so a test that
    // starts here sees only what its own calls cause.
    ViewManager* Create() {
        manager = ViewManager::PlaceInScene()->GetComponent<ViewManager>();
        journal.clear();
        return manager;
    }

    // Dereferences the view without a check, so it is only for managers that have built their
    // views.
    GameObject* ViewObject(ViewType type) const { return &manager->View(type)->Owner(); }
    // Returns the names in slot order, not in the order of showing. An empty result means that
    // every view is closed.
    std::vector<std::string> ActiveViews() const {
        std::vector<std::string> active;
        for (int slot = 0; slot < ViewManager::ViewCount; slot++)
            if (manager->View(static_cast<ViewType>(slot))->Owner().ActiveSelf())
                active.push_back(viewNames[slot]);
        return active;
    }

    std::vector<std::string> journal;
    std::shared_ptr<CountingLogin> login;
    ViewManager* manager = nullptr;
};

TEST_F(ViewManagerTest, CreationStartsTheSdkThenBuildsEveryViewClosed) {
    GameObject* object = ViewManager::PlaceInScene();
    manager = object->GetComponent<ViewManager>();
    EXPECT_EQ(ViewManager::Instance(), manager);
    EXPECT_EQ(login->calls, (std::vector<std::string>{"InitSDK", "GetAccessToken"}));

    std::vector<std::string> expected;
    // Expects 8 times 3 entries, grouped by view: "activate Home", "close Home", "deactivate
    // Home", then the same for Leaderboard. The grouping shows that each view is closed before the
    // next one is built, so two views are never open together during start-up.
    for (const char* name : viewNames)
        for (const char* hook : {"activate", "close", "deactivate"})
            expected.push_back(std::string(hook) + " " + name);
    EXPECT_EQ(journal, expected) << "built in order, each closed once right after it is made";

    // One child for each view plus the event system, which comes last at index ViewCount. This is
    // an assertion because the lookups below index into the children.
    ASSERT_EQ(object->GetTransform().ChildCount(), ViewManager::ViewCount + 1);
    for (int slot = 0; slot < ViewManager::ViewCount; slot++) {
        GameObject* view = ViewObject(static_cast<ViewType>(slot));
        EXPECT_EQ(view->Parent(), object);
        EXPECT_EQ(view->Name(), std::string(viewNames[slot]) + "View");
        EXPECT_FALSE(view->ActiveSelf());
        EXPECT_EQ(view->GetTransform().localPosition, glm::vec3(0.0f));
    }
    GameObject* events = &object->GetTransform().GetChild(ViewManager::ViewCount)->Owner();
    EXPECT_EQ(events->Name(), "EventSystem");
    EXPECT_NE(events->GetComponent<engine::EventSystem>(), nullptr);
    // HOME_VIEW is also the value before anything has been shown, so the active type alone does
    // not tell that the home view is open.
    EXPECT_EQ(manager->ActiveViewType(), ViewType::HOME_VIEW);
    EXPECT_EQ(&BattleViews::ViewShower(), manager) << "the battle shows its views through the manager";
}

struct ShowCase {
    const char* name;
    // Plain integers, so that a case can also ask for values outside the enum's views, such as 8
    // or -1.
    std::vector<int> shows;  // view types asked for in turn
    std::vector<std::string> lastCallJournal;
    ViewType activeType;
    std::vector<std::string> activeViews;
};

void PrintTo(const ShowCase& value, std::ostream* out) {
    *out << value.name;
}

class ShowViewTest : public ViewManagerTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ShowViewTest, ClosesTheCurrentViewThenActivatesAndShows) {
    Create();
    for (int type : GetParam().shows) {
        // Emptied before each show, so that only the entries of the last call remain to be
        // compared.
        journal.clear();
        manager->OnShowView(static_cast<ViewType>(type));
    }
    EXPECT_EQ(journal, GetParam().lastCallJournal);
    EXPECT_EQ(manager->ActiveViewType(), GetParam().activeType);
    EXPECT_EQ(ActiveViews(), GetParam().activeViews);
}

// The first show has no "close" entry, since no view is current yet although the active type
// already reads HOME_VIEW. An unknown type closes the current view but leaves the active type as
// it was: after 5 and 8 it is still REVIVE_VIEW with nothing open. In the last case -1 has already
// closed EndGame, so showing 7 closes it a second time, and that adds no "deactivate" because its
// object is inactive.
INSTANTIATE_TEST_SUITE_P(
    ViewManager, ShowViewTest,
    ::testing::Values(
        ShowCase{"FirstShow", {3}, {"activate Loading", "show Loading"}, ViewType::LOADING_VIEW, {"Loading"}},
        ShowCase{"AnotherView",
                 {3, 0},
                 {"close Loading", "deactivate Loading", "activate Home", "show Home"},
                 ViewType::HOME_VIEW,
                 {"Home"}},
        ShowCase{"SameViewAgain",
                 {4, 4},
                 {"close Ingame", "deactivate Ingame", "activate Ingame", "show Ingame"},
                 ViewType::INGAME_VIEW,
                 {"Ingame"}},
        ShowCase{"UnknownTypeOnlyCloses",
                 {5, 8},
                 {"close Revive", "deactivate Revive"},
                 ViewType::REVIVE_VIEW,
                 {}},
        ShowCase{"AfterAnUnknownTypeTheClosedViewIsClosedAgain",
                 {6, -1, 7},
                 {"close EndGame", "activate Fighter", "show Fighter"},
                 ViewType::FIGHTER_VIEW,
                 {"Fighter"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewManagerTest, ShowingAgainStopsTheRunningEntryRoutines) {
    Create();
    auto* view = manager->View(ViewType::HOME_VIEW);
    manager->OnShowView(ViewType::HOME_VIEW);
    auto* group = view->Owner().AddComponent<engine::CanvasGroup>();
    view->FadeInCanvasGroup(group, 1.0f, 0);
    engine::Runtime::StepFrames(30, frame);
    // Shows that the fade had really got going, so the count of zero below comes from stopping it
    // and not from a fade that never ran.
    EXPECT_GT(group->alpha, 0.5f);
    manager->OnShowView(ViewType::HOME_VIEW);
    EXPECT_EQ(engine::Routines::RunningCount(), 0) << "closing stopped the fade";
}

TEST_F(ViewManagerTest, ASecondManagerDestroysItselfBeforeAnyPlatformCall) {
    Create();
    manager->OnShowView(ViewType::DAILY_REWARD_VIEW);
    BaseViewController* shown = manager->View(ViewType::DAILY_REWARD_VIEW);
    login->calls.clear();
    journal.clear();

    GameObject* copy = ViewManager::PlaceInScene();
    // Tracks whether the object still exists. The raw pointer must not be used after the step
    // below, in which the copy goes away.
    engine::ObjectRef copyRef(copy);
    EXPECT_TRUE(login->calls.empty()) << "no SDK call";
    EXPECT_TRUE(journal.empty()) << "no view built or touched";
    engine::Runtime::Step(frame);
    EXPECT_FALSE(copyRef) << "gone";

    EXPECT_EQ(ViewManager::Instance(), manager);
    EXPECT_EQ(&BattleViews::ViewShower(), manager);
    EXPECT_EQ(manager->View(ViewType::DAILY_REWARD_VIEW), shown);
    EXPECT_EQ(manager->Owner().GetTransform().ChildCount(), ViewManager::ViewCount + 1);
    EXPECT_EQ(ActiveViews(), std::vector<std::string>{"DailyReward"});
}

TEST_F(ViewManagerTest, KeepsItsViewsAcrossSceneLoads) {
    engine::SceneManager::RegisterScene("Elsewhere", [] { engine::GameObject::Create("Scenery"); });
    Create();
    manager->OnShowView(ViewType::LEADERBOARD_VIEW);
    engine::SceneManager::LoadScene("Elsewhere");
    engine::Runtime::Step(frame);
    // An assertion, because ActiveViews reads through the manager pointer and must not run if the
    // manager went away with the old scene.
    ASSERT_EQ(ViewManager::Instance(), manager);
    EXPECT_EQ(ActiveViews(), std::vector<std::string>{"Leaderboard"});
}

TEST_F(ViewManagerTest, AnObjectWithChildrenBuildsNoViews) {
    GameObject* object = GameObject::Create(ViewManager::ObjectName);
    // Kept inactive until both the child and the component are in place, so the manager finds a
    // child already there when the object is switched on.
    object->SetActive(false);
    GameObject::Create("Placed", object);
    manager = object->AddComponent<ViewManager>();
    object->SetActive(true);
    EXPECT_EQ(login->calls, (std::vector<std::string>{"InitSDK", "GetAccessToken"}));
    EXPECT_EQ(object->GetTransform().ChildCount(), 1);
    // The login calls are still made, but every slot stays null. Showing a view must then log an
    // error instead of using the null view.
    for (int slot = 0; slot < ViewManager::ViewCount; slot++)
        EXPECT_EQ(manager->View(static_cast<ViewType>(slot)), nullptr);
    engine::LogCapture log;
    manager->OnShowView(ViewType::HOME_VIEW);
    EXPECT_TRUE(log.Contains("no view", engine::LogLevel::Error));
}

TEST_F(ViewManagerTest, BattleShowsItsViewsThroughTheManager) {
    Create();
    BattleViews::ViewShower().OnShowView(ViewType::REVIVE_VIEW);
    EXPECT_EQ(manager->ActiveViewType(), ViewType::REVIVE_VIEW);
    EXPECT_TRUE(BattleViews::StandIn().shownViews.empty());

    // The manager is gone after the reset, so the checks below use only static accessors and leave
    // the fixture's pointer alone.
    engine::Runtime::Reset();
    EXPECT_EQ(ViewManager::Instance(), nullptr);
    EXPECT_EQ(&BattleViews::ViewShower(), &BattleViews::StandIn()) << "no dangling seam";
}

// The game's own templates and the platform login stand-in, as the program runs them.
class GameViewsTest : public FrameTestBase {};

TEST_F(GameViewsTest, BuildsTheEightViewsOfTheirClassesAndRecordsTheAccount) {
    // Set before the manager is placed, because placing it starts the login that ends in recording
    // this account.
    engine::Settings::Set("sdk_account_open_id", "open-77");
    ViewManager* manager = ViewManager::PlaceInScene()->GetComponent<ViewManager>();
    EXPECT_TRUE(engine::PlatformSdk::IsInitialized());
    EXPECT_EQ(engine::PlatformSdk::InitOptions().clientId, TapSDKUtils::ClientId());
    // Each pass waits for the platform's work and then runs a frame, so that a result handed over
    // in one frame can lead to further work in the next pass.
    for (int hop = 0; hop < 4; hop++) {
        engine::PlatformSdk::WaitIdle();
        engine::Runtime::Step(frame);
    }
    EXPECT_EQ(TapSDKUtils::OpenId(), "open-77") << "the access token's account was recorded";

    EXPECT_NE(manager->HomeViewController(), nullptr);
    EXPECT_NE(manager->LeaderboardViewController(), nullptr);
    EXPECT_NE(manager->DailyRewardViewController(), nullptr);
    EXPECT_NE(manager->LoadingViewController(), nullptr);
    EXPECT_NE(manager->IngameViewController(), nullptr);
    EXPECT_NE(manager->ReviveViewController(), nullptr);
    EXPECT_NE(manager->EndGameViewController(), nullptr);
    EXPECT_NE(manager->FighterViewController(), nullptr);
    for (int slot = 0; slot < ViewManager::ViewCount; slot++) {
        BaseViewController* view = manager->View(static_cast<ViewType>(slot));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->ViewType(), static_cast<ViewType>(slot));
        EXPECT_FALSE(view->Owner().ActiveSelf());
        EXPECT_NE(view->Owner().GetComponent<engine::Canvas>(), nullptr);
    }
    // The text and image are asserted before use. They must show an empty bar at the start: "0%"
    // and an image of the filled type.
    LoadingViewController* loading = manager->LoadingViewController();
    ASSERT_NE(loading->loadingPercentText, nullptr);
    ASSERT_NE(loading->loadingSliderImage, nullptr);
    EXPECT_EQ(loading->loadingPercentText->text, "0%");
    EXPECT_EQ(loading->loadingSliderImage->type, engine::Image::Type::Filled);

    // Shows each real view once, so their own show and close code runs as well, which the journal
    // views replace in the tests above.
    for (int slot = 0; slot < ViewManager::ViewCount; slot++) {
        manager->OnShowView(static_cast<ViewType>(slot));
        EXPECT_TRUE(manager->View(static_cast<ViewType>(slot))->Owner().ActiveSelf());
    }
}

}  // namespace
}  // namespace Varnholt::FrameTest
