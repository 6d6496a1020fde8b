/*
 * Opens the home scene, taps its buttons or sends it events, and reads the notice, the labels and
 * the saved record to see what each did. HomeViewTest::Open decides whether the clock sync at
 * start-up succeeds, because free tickets and the daily reward both hang on a known server time.
 * Two tables walk through those decisions; the remaining tests cover video verdicts, layout,
 * notices, failed saves, gift codes and the group link. Settings and records that start-up reads
 * are put in place before Open, while a new server reply for a later request is set after it.
 */
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/InputField.h"
#include "engine/MainThread.h"
#include "engine/PlayerPrefs.h"
#include "game/interface/home/HomeTestSupport.h"
#include "game/platform/PlatformTestSupport.h"
#include "platform/ads/AdUtils.h"
#include "platform/gift/GiftCodeNotificationArgs.h"

namespace Varnholt::HomeTest {
namespace {

using testing::GiftServer;
using testing::serverDate;

// The home scene with a scripted login and ad utility, the real gift-code utility pointed at a
// local service (or at nothing), and a fixed device clock.
class HomeViewTest : public HomeTestBase {
protected:
    void SetUp() override {
        HomeTestBase::SetUp();
        // Fixed so that no result depends on the date or time zone of the machine that runs the
        // tests.
        engine::Clock::SetFixedUtcNow(testing::deviceNow);
        engine::Clock::SetFixedLocalOffset(0);
        // Has to follow the base class's set-up, which points the same setting at a closed port.
        testing::UseGiftService(server.Url());
        login = InstallLogin();
        ads = InstallAds();
    }
    void TearDown() override {
        server.Release();
        HomeTestBase::TearDown();
    }

    // Opens Home; the start-up's clock sync reaches the service (`reachable`) or a closed port.
    void Open(bool reachable) {
        // Set before the scene loads, since start-up sends the sync. The empty list brings no
        // gifts, so only the date matters here.
        if (reachable) server.SetReply({200, R"({"content_obj":[]})", serverDate});
        if (!reachable) UseNoGiftService();
        ASSERT_TRUE(OpenHome());
        // Start-up may finish before the sync has been answered, so the request is waited for
        // before its result is judged.
        ASSERT_TRUE(testing::WaitForHttp());
        // Checks the premise of the test: with the wrong clock state, a later tap would take
        // another branch and fail for a misleading reason.
        ASSERT_EQ(TapGiftUtils::HasValidServerTime(), reachable);
        view = HomeView();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(Shown(ViewType::HOME_VIEW));
        // The bars slide in over half a second; a finger waits for them.
        engine::Runtime::StepFrames(40, frame);
    }

    // Empty once the notice has gone, even if the label still holds its text, so a test can tell a
    // new notice from an old one.
    std::string Notice() const { return view->showingNotification ? view->notificationText->text : ""; }
    glm::vec4 NoticeColor() const { return view->notificationText->color; }

    GiftServer server;
    std::shared_ptr<ScriptedLogin> login;
    std::shared_ptr<CountingAds> ads;
    // Null until Open has run; it belongs to the scene that Open loaded.
    HomeViewController* view = nullptr;
};

// ---- Free tickets: the decision table

enum class Clock { Known, SyncSucceeds, SyncFails, TooSoon };

struct TicketCase {
    const char* name;
    bool noAd;
    // Known means that the start-up sync worked. In the other three it failed: SyncSucceeds and
    // SyncFails wait until a new attempt is allowed and name its result, while TooSoon taps before
    // that.
    Clock clock;
    bool grantedToday;
    int videos;
    // Compared with the whole ticket count, which works because the record starts with none.
    int ticketsAdded;
    const char* notice;  // the last notice; empty for none
    // Read only when a notice is expected; rows without one carry false as a filler.
    bool green;
};

void PrintTo(const TicketCase& c, std::ostream* out) {
    *out << c.name;
}

class FreeTicketsTable : public HomeViewTest, public ::testing::WithParamInterface<TicketCase> {};

TEST_P(FreeTicketsTable, PicksVideoGrantOrNoticeWithItsColour) {
    const TicketCase& c = GetParam();
    if (c.noAd) PlayerDataHandler::SetNoAD();
    Open(c.clock == Clock::Known);
    // Marked after Open, when the server time is known, since the mark is for a day.
    if (c.grantedToday) TapSDKUtils::MarkAdFreeUsedToday();
    // TooSoon skips this wait, so little more than Open's 40 frames, two thirds of a second, has
    // passed since the failed attempt at start-up.
    if (c.clock == Clock::SyncSucceeds || c.clock == Clock::SyncFails)
        engine::Runtime::StepFrames(200, frame);  // past the 3 s between sync attempts
    // The service comes back only now. Had it answered earlier, start-up would have set the clock
    // and the tap would not need a sync.
    if (c.clock == Clock::SyncSucceeds) {
        testing::UseGiftService(server.Url());
        server.SetReply({200, R"({"content_obj":[]})", serverDate});
    }
    const std::size_t requestsBefore = server.Bodies().size();

    Tap(view->rewardAdButton);
    if (c.clock == Clock::SyncSucceeds || c.clock == Clock::SyncFails) {
        // This notice has to be read before the answer is handled, because the result replaces it.
        EXPECT_EQ(Notice(), HomeViewController::NoticeSyncing);
        EXPECT_EQ(NoticeColor(), HomeViewController::SuccessColor);
        ASSERT_TRUE(testing::WaitForHttp());
        // The answer takes effect in a main-thread frame, so one step is needed after the request
        // has ended.
        engine::Runtime::Step(frame);
    }

    EXPECT_EQ(ads->videos, c.videos);
    EXPECT_EQ(PlayerDataHandler::GetCurrentADs(), c.ticketsAdded);
    // The label is checked beside the record: a grant that is saved but not shown would pass the
    // line above.
    EXPECT_EQ(view->totalADsText->text, std::to_string(c.ticketsAdded));
    EXPECT_EQ(Notice(), c.notice);
    // With no notice expected there is no colour to judge.
    if (*c.notice) {
        EXPECT_EQ(NoticeColor(),
                  c.green ? HomeViewController::SuccessColor : HomeViewController::FailureColor);
    }
    if (c.clock == Clock::TooSoon) {
        EXPECT_EQ(server.Bodies().size(), requestsBefore) << "no sync is started";
    }
}

// Without the no-ads purchase a video plays whatever the clock says, which is why the first two
// rows differ only in the clock. With it, the clock is asked first and today's grant second, and a
// grant adds 20 tickets. The notices are spelled out instead of using the view's constants, so a
// changed constant is noticed here.
INSTANTIATE_TEST_SUITE_P(Cases, FreeTicketsTable,
                         ::testing::Values(TicketCase{"WithoutNoAdsAVideoPlays", false, Clock::Known, false,
                                                      1, 0, "", false},
                                           TicketCase{"WithoutNoAdsOrClockAVideoPlays", false, Clock::TooSoon,
                                                      false, 1, 0, "", false},
                                           TicketCase{"KnownClockGrantsTwenty", true, Clock::Known, false, 0,
                                                      20, "一键获取今日最大广告券次数20", true},
                                           TicketCase{"KnownClockAlreadyGranted", true, Clock::Known, true, 0,
                                                      0, "今日已领取过免广告奖励", false},
                                           TicketCase{"SyncThenGrant", true, Clock::SyncSucceeds, false, 0,
                                                      20, "一键获取今日最大广告券次数20", true},
                                           TicketCase{"SyncFails", true, Clock::SyncFails, false, 0, 0,
                                                      "无法获取TAPTAP时间，请确保网络连接正常", false},
                                           TicketCase{"SyncTooSoon", true, Clock::TooSoon, false, 0, 0,
                                                      "请连接网络获取TAPTAP时间", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HomeViewTest, TwentyTicketsOncePerServerDay) {
    PlayerDataHandler::SetNoAD();
    Open(true);
    Tap(view->rewardAdButton);
    EXPECT_EQ(PlayerDataHandler::GetCurrentADs(), 20);
    // The second tap falls on the same server date and must leave the count at 20.
    Tap(view->rewardAdButton);
    EXPECT_EQ(PlayerDataHandler::GetCurrentADs(), 20);
    EXPECT_EQ(Notice(), HomeViewController::NoticeAlreadyGranted);

    engine::Runtime::Step(86400.0f);  // a day of real time moves the server clock to the next date
    engine::Runtime::StepFrames(2, frame);
    Tap(view->rewardAdButton);
    // 20 for the first date, nothing for the second tap and 20 for the new date make 40.
    EXPECT_EQ(PlayerDataHandler::GetCurrentADs(), 40);
    EXPECT_EQ(Notice(), HomeViewController::NoticeGranted);
}

// ---- Daily reward: the decision table

struct DailyCase {
    const char* name;
    Clock clock;
    bool opens;
    // Read only when the view stays closed, so rows that open it leave it empty.
    const char* notice;
};

void PrintTo(const DailyCase& c, std::ostream* out) {
    *out << c.name;
}

class DailyRewardTable : public HomeViewTest, public ::testing::WithParamInterface<DailyCase> {};

TEST_P(DailyRewardTable, OpensTheDailyViewOrSaysWhyNot) {
    const DailyCase& c = GetParam();
    // Everything but Known starts with a failed sync, as in the ticket table.
    Open(c.clock == Clock::Known);
    if (c.clock == Clock::SyncSucceeds || c.clock == Clock::SyncFails)
        engine::Runtime::StepFrames(200, frame);
    if (c.clock == Clock::SyncSucceeds) {
        // Put back after start-up has failed to sync, so the tap's own request is the one that
        // sets the clock.
        testing::UseGiftService(server.Url());
        server.SetReply({200, R"({"content_obj":[]})", serverDate});
    }
    Tap(view->rewardButton);
    if (c.clock == Clock::SyncSucceeds || c.clock == Clock::SyncFails) {
        EXPECT_EQ(Notice(), HomeViewController::NoticeSyncing);
        ASSERT_TRUE(testing::WaitForHttp());
        // The daily view opens, or the failure notice appears, when the main thread handles the
        // answer in this frame.
        engine::Runtime::Step(frame);
    }
    // Comparing the two truth values covers both directions: the view must open when expected and
    // must stay closed otherwise.
    EXPECT_EQ(ViewManager::Instance()->ActiveViewType() == ViewType::DAILY_REWARD_VIEW, c.opens);
    if (!c.opens) {
        EXPECT_EQ(Notice(), c.notice);
        EXPECT_EQ(NoticeColor(), HomeViewController::FailureColor);
    }
}

// The notices are not those of the ticket table, although the clock states are the same. The two
// buttons have separate texts, so a change to one does not carry over to the other.
INSTANTIATE_TEST_SUITE_P(Cases, DailyRewardTable,
                         ::testing::Values(DailyCase{"KnownClock", Clock::Known, true, ""},
                                           DailyCase{"SyncSucceeds", Clock::SyncSucceeds, true, ""},
                                           DailyCase{"SyncFails", Clock::SyncFails, false,
                                                     "无法获取服TAPTAP时间，请确保网络连接正常"},
                                           DailyCase{"SyncTooSoon", Clock::TooSoon, false,
                                                     "请连接网络获取TAPTAP的时间后再进入签到界面"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Rewarded video verdicts

TEST_F(HomeViewTest, EachTrueVerdictAddsOneTicketAndFalseNone) {
    Open(true);
    auto& bus = CoreArchitecture::Interface().EventSystem();
    // No frame is stepped between sending and checking: a verdict sent on the main thread is
    // applied before Send returns.
    bus.Send(AdUtils::OnRewardVerifyEvent{true});
    EXPECT_EQ(PlayerDataHandler::GetCurrentADs(), 1);
    EXPECT_EQ(view->totalADsText->text, "1");
    bus.Send(AdUtils::OnRewardVerifyEvent{false});
    EXPECT_EQ(PlayerDataHandler::GetCurrentADs(), 1);

    // Also while the view is hidden: the handler stays registered for the whole run.
    ViewManager::Instance()->OnShowView(ViewType::LEADERBOARD_VIEW);
    bus.Send(AdUtils::OnRewardVerifyEvent{true});
    EXPECT_EQ(PlayerDataHandler::GetCurrentADs(), 2);
}

TEST_F(HomeViewTest, AVerdictFromAnotherThreadIsAppliedOnceOnTheMainThread) {
    Open(true);
    // The handler is called directly, as an SDK callback would call it from its own thread.
    // Joining before the checks keeps the test from reading the record while that thread still
    // runs.
    std::thread sdkThread([this] { view->OnRewardVerified(AdUtils::OnRewardVerifyEvent{true}); });
    sdkThread.join();
    EXPECT_EQ(PlayerDataHandler::GetCurrentADs(), 0) << "nothing is written from the SDK's thread";
    // The verdict waits for the main thread, and one frame is enough for it to be applied.
    engine::Runtime::Step(frame);
    EXPECT_EQ(PlayerDataHandler::GetCurrentADs(), 1);
    // Further frames would show a queued verdict that is not taken off after its first run: the
    // count would climb past 1.
    engine::Runtime::StepFrames(3, frame);
    EXPECT_EQ(PlayerDataHandler::GetCurrentADs(), 1);
}

// ---- The other buttons

TEST_F(HomeViewTest, ShowWritesLevelTicketsSoundFacesAndTheWarningMark) {
    // A saved record makes this a later visit, so start-up does not write a first-run record over
    // the values set below.
    PlayerDataHandler::SaveData(HomeManager::FirstRunRecord());
    PlayerDataHandler::UpdateCurrentLevel(7);
    PlayerDataHandler::UpdateCurrentAD(2);
    // True means that the sound is off, so below the off face shows and the on face is hidden
    // until a tap turns the sound on.
    PlayerDataHandler::UpdateSoundState(true);
    Open(true);
    EXPECT_EQ(view->currentLevelText->text, "等级: 7");
    EXPECT_EQ(view->totalADsText->text, "2");
    EXPECT_EQ(view->totalCoinsText->text, std::to_string(PlayerDataHandler::GetTotalCoin()));
    EXPECT_FALSE(view->soundOnButtonTrans->Owner().ActiveSelf());
    EXPECT_TRUE(view->soundOffButtonTrans->Owner().ActiveSelf());
    EXPECT_TRUE(view->warningSignTrans->Owner().ActiveSelf());
    // The gift-code window has to start closed; it opens only through its own button.
    EXPECT_FALSE(view->giftPopupWindow->Owner().ActiveSelf());

    Tap(view->soundButton);
    // The saved state and both faces must change together, or the button would show the opposite
    // of what was stored.
    EXPECT_FALSE(PlayerDataHandler::IsSoundOff());
    EXPECT_TRUE(view->soundOnButtonTrans->Owner().ActiveSelf());
    EXPECT_FALSE(view->soundOffButtonTrans->Owner().ActiveSelf());
}

TEST_F(HomeViewTest, SettingsPanelSlidesOpenAndClosed) {
    Open(true);
    // Compared exactly because the panel has not moved yet; after a slide the end position is only
    // near its target.
    EXPECT_EQ(view->leftPanelTrans->anchoredPosition.x, HomeViewController::LeftPanelClosedX);
    Tap(view->settingButton);
    // Forty frames are two thirds of a second, enough for the slide to end before the position is
    // read.
    engine::Runtime::StepFrames(40, frame);
    EXPECT_NEAR(view->leftPanelTrans->anchoredPosition.x, HomeViewController::LeftPanelOpenX, 0.01f);
    // The sign the turn has after opening, in contrast to the closing tap that follows.
    EXPECT_EQ(view->settingButtonTurn, -1);
    Tap(view->settingButton);
    engine::Runtime::StepFrames(40, frame);
    EXPECT_NEAR(view->leftPanelTrans->anchoredPosition.x, HomeViewController::LeftPanelClosedX, 0.01f);
}

// Where the panels sit on screen: the bottom bar's buttons spread evenly from end to end, the open
// settings panel between the two bars, a notice clear of the gift-code window.
TEST_F(HomeViewTest, PanelsAndButtonsLieWhereAPlayerCanReadThem) {
    Open(true);
    Tap(view->settingButton);
    Tap(view->requireGiftButton);
    view->ShowNotification("ID已复制到剪贴板", true);
    // Everything that slides has to come to rest first, or the rectangles would be those of a
    // moment in mid-slide.
    engine::Runtime::StepFrames(40, frame);
    // Brings the layout up to date, so that the screen rectangles read below belong to the current
    // positions.
    engine::Canvas::ForceUpdateCanvases();
    const auto rectOf = [](const engine::Component* element) {
        return element->Owner().GetComponent<engine::RectTransform>()->ScreenRect();
    };

    const engine::Rect bar = view->bottomPanelTrans->ScreenRect();
    std::vector<engine::Rect> buttons;
    // Listed from left to right. The gap check compares neighbours in this order, and index 1 is
    // used further down as the daily reward button, so a reordering touches both.
    for (const engine::Button* button : {view->leaderboardButton, view->rewardButton, view->tankButton,
                                         view->playButton, view->shareButton, view->rateAppButton})
        buttons.push_back(rectOf(button));
    // The room at the left end sets the measure for all the others. If the first button starts 20
    // pixels into the bar, the right end and each gap between neighbours must be 20 as well, give
    // or take 1.
    const float margin = buttons.front().XMin() - bar.XMin();
    EXPECT_GT(margin, 0.0f);
    EXPECT_NEAR(bar.XMax() - buttons.back().XMax(), margin, 1.0f) << "as much room at the right end";
    for (std::size_t i = 1; i < buttons.size(); i++)
        EXPECT_NEAR(buttons[i].XMin() - buttons[i - 1].XMax(), margin, 1.0f) << "the gap before button " << i;
    for (const engine::Rect& button : buttons) {
        EXPECT_GE(button.YMin(), bar.YMin());
        EXPECT_LE(button.YMax(), bar.YMax());
    }
    const glm::vec2 mark = view->warningSignTrans->ScreenRect().Center();
    EXPECT_TRUE(buttons[1].Contains(mark)) << "the warning mark sits on the daily reward button";

    const engine::Rect settings = view->leftPanelTrans->ScreenRect();
    // Screen y grows upwards here, so a lower edge at or over the bar's upper edge means above it.
    EXPECT_GE(settings.YMin(), bar.YMax()) << "the settings panel ends above the bottom bar";
    EXPECT_LE(settings.YMax(), view->topPanelTrans->ScreenRect().YMin()) << "and below the top bar";

    // Both have to be open before they are compared, since the position of a hidden window says
    // nothing about what the player sees.
    ASSERT_TRUE(view->giftPopupWindow->Owner().ActiveSelf());
    ASSERT_TRUE(view->notificationPanel->ActiveSelf());
    EXPECT_GE(view->notificationPanel->GetComponent<engine::RectTransform>()->ScreenRect().YMin(),
              view->giftPopupWindow->ScreenRect().YMax())
        << "a notice leaves the gift-code window readable";
}

TEST_F(HomeViewTest, NoticeStaysThreeSecondsAndANewOneStartsOver) {
    Open(true);
    view->ShowNotification("a", true);
    // 2.5 s, so the first notice still has half a second to run when the second replaces it.
    engine::Runtime::StepFrames(150, frame);
    view->ShowNotification("b", false);
    engine::Runtime::StepFrames(170, frame);
    // 170 frames are about 2.8 s after the second notice but over 5 s after the first. If the
    // first one's timer were still running, it would have hidden the panel by now.
    EXPECT_TRUE(view->notificationPanel->ActiveSelf());
    EXPECT_EQ(view->notificationText->text, "b");
    // Brings the second notice to 182 frames, just over its three seconds.
    engine::Runtime::StepFrames(12, frame);
    EXPECT_FALSE(view->notificationPanel->ActiveSelf());
    EXPECT_FALSE(view->showingNotification);
}

TEST_F(HomeViewTest, EveryNoticeCarriesAnEnglishLine) {
    Open(true);
    for (const char* notice :
         {HomeViewController::NoticeDailyNoNetwork, HomeViewController::NoticeSyncing,
          HomeViewController::NoticeDailySyncFailed, HomeViewController::NoticeTicketsNoNetwork,
          HomeViewController::NoticeTicketsSyncFailed, HomeViewController::NoticeAlreadyGranted,
          HomeViewController::NoticeGranted, HomeViewController::NoticeIdCopied,
          HomeViewController::NoticeGroupFailed, "兑换失败", "兑换失败: code used",
          "兑换成功！获得：AdTicket x5"}) {
        // The list mixes the view's own notices with gift-code results, whose text arrives from
        // elsewhere and may carry a tail such as a reason or a reward.
        view->ShowNotification(notice, false);
        EXPECT_EQ(view->notificationText->text, notice) << "the notice itself is kept as it is";
        EXPECT_FALSE(view->notificationEnglishText->text.empty()) << notice;
        // The English line takes the colour of the notice above it, here the failure colour
        // because false is passed.
        EXPECT_EQ(view->notificationEnglishText->color, HomeViewController::FailureColor);
    }
    // What follows the fixed beginning does not matter: a failure with a reason gets the same line
    // as one without, while a success gets a different one.
    EXPECT_EQ(view->NoticeInEnglish("兑换失败: code used"), view->NoticeInEnglish("兑换失败"));
    EXPECT_NE(view->NoticeInEnglish("兑换成功！获得：AdTicket x5"), view->NoticeInEnglish("兑换失败"));
    view->ShowNotification("anything else", true);
    EXPECT_EQ(view->notificationEnglishText->text, "") << "no line rather than a wrong one";
}

// A store that cannot be written: the player plays on the saved record and is told once.
TEST_F(HomeViewTest, ProgressThatCannotBeSavedGetsOneRedNotice) {
    PlayerDataHandler::SaveData(HomeManager::FirstRunRecord());
    PlayerDataHandler::UpdateCurrentLevel(7);
    // The record is saved before the store is closed and the fault set, so level 7 can be read
    // back although nothing can be written.
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::InjectFaultForTests(engine::PlayerPrefs::Fault::ReadOnlyFolder);
    Open(true);
    EXPECT_EQ(view->currentLevelText->text, "等级: 7");
    EXPECT_EQ(Notice(), HomeViewController::NoticeCannotSave);
    EXPECT_EQ(NoticeColor(), HomeViewController::FailureColor);

    // Changes still hold for the session, and further failed saves bring no second notice.
    Tap(view->soundButton);
    // The sound starts on, so this first tap turns it off; the taps below turn it on, off and on
    // again.
    EXPECT_TRUE(PlayerDataHandler::IsSoundOff());
    // Four seconds let the first notice run out, so an empty notice after the next tap means that
    // no second one came.
    engine::Runtime::StepFrames(240, frame);
    Tap(view->soundButton);
    engine::Runtime::StepFrames(2, frame);
    EXPECT_EQ(Notice(), "");

    // Saving works again: the session's changes are written; a later failure is told again.
    engine::PlayerPrefs::InjectFaultForTests(engine::PlayerPrefs::Fault::None);
    // The third tap turns the sound off and is the first change that the store accepts again.
    Tap(view->soundButton);
    engine::Runtime::StepFrames(2, frame);
    EXPECT_EQ(Notice(), "");
    // The store leaves its faulty state through an ordinary save; nothing here reopens it.
    EXPECT_EQ(engine::PlayerPrefs::CurrentMode(), engine::PlayerPrefs::Mode::Writable);
    EXPECT_TRUE(PlayerDataHandler::IsSoundOff());
    // A successful save lifts the limit of one notice, so this new fault, of another kind, has to
    // be told again.
    engine::PlayerPrefs::InjectFaultForTests(engine::PlayerPrefs::Fault::DiskFull);
    Tap(view->soundButton);
    engine::Runtime::StepFrames(2, frame);
    EXPECT_EQ(Notice(), HomeViewController::NoticeCannotSave);
}

TEST_F(HomeViewTest, CopyPutsTheAccountIdOnTheClipboard) {
    // Recorded before Open so that the id is there when the view fills in its label.
    TapSDKUtils::RecordOpenId("open-77");
    Open(true);
    Tap(view->settingButton);
    // Tap aims at the place where the element is now, so the panel has to finish sliding before a
    // button on it is tapped.
    engine::Runtime::StepFrames(40, frame);
    Tap(view->copyOpenIdButton);
    // Only the bare id is copied, while the label checked below puts "id: " in front of it.
    EXPECT_EQ(engine::Device::ClipboardText(), "open-77");
    EXPECT_EQ(Notice(), HomeViewController::NoticeIdCopied);
    EXPECT_EQ(NoticeColor(), HomeViewController::SuccessColor);
    EXPECT_EQ(view->openIdText->text, "id: open-77");
}

TEST_F(HomeViewTest, GiftCodeResultShowsItsMessageAndTickets) {
    Open(true);
    std::vector<std::string> messages;
    // The returned number is the key for taking the handler off again.
    int handler = TapGiftUtils::AddGiftCodeProcessed(
        [&messages](const TapGiftUtils*, const GiftCodeNotificationArgs& args) {
            messages.push_back(args.Message());
        });
    // Replaces the empty reply that start-up used, so this gift can reach only the request made by
    // the code. The entry named 1002 with number 3 is what turns into the three tickets checked
    // below.
    server.SetReply({200, R"({"content_obj":[{"name":"1002","number":"3"}]})", serverDate});
    Tap(view->settingButton);
    engine::Runtime::StepFrames(40, frame);
    Tap(view->requireGiftButton);
    ASSERT_TRUE(view->giftPopupWindow->Owner().ActiveSelf());
    // Fills the field without raising its change event; the button reads the text when it is
    // tapped.
    view->codeField->SetTextWithoutNotify("GIFT-7");
    Tap(view->getGiftButton);
    ASSERT_TRUE(testing::WaitForHttp());
    engine::Runtime::Step(frame);
    // The handler refers to a local vector, so it has to be removed before the test returns, or a
    // later gift code would write to memory that is gone.
    TapGiftUtils::RemoveGiftCodeProcessed(handler);

    // Exactly one message: a code processed twice would also tell its listeners twice.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(Notice(), messages[0]);
    EXPECT_EQ(NoticeColor(), HomeViewController::SuccessColor);
    EXPECT_EQ(view->totalADsText->text, "3");
    EXPECT_TRUE(view->giftPopupWindow->Owner().ActiveSelf()) << "the window stays open";
}

// ---- The community group link: there is no Android bridge here, so the fallback is taken.

struct GroupCase {
    const char* name;
    const char* host;
    const char* number;
    const char* url;  // opened in the browser; empty for none
    // The group keys; null keeps the shipped settings.
    const char* joinKey = nullptr;
    const char* authKey = nullptr;
};

void PrintTo(const GroupCase& c, std::ostream* out) {
    *out << c.name;
}

class GroupLinkTable : public HomeViewTest, public ::testing::WithParamInterface<GroupCase> {
protected:
    void SetUp() override {
        // Copied into a string before the variable is removed, because the pointer from getenv
        // need not stay valid after that.
        if (const char* value = std::getenv("DISPLAY")) display = value;
        unsetenv("DISPLAY");  // the URL opener then only logs: no browser starts from a test
        HomeViewTest::SetUp();
    }
    void TearDown() override {
        HomeViewTest::TearDown();
        // Restored only if it was set before, so a machine without a display does not end up with
        // an empty variable.
        if (display) setenv("DISPLAY", display->c_str(), 1);
    }
    // Optional, so that a variable which was never set differs from one set to an empty text.
    std::optional<std::string> display;
};

TEST_P(GroupLinkTable, FailsOverToTheWebPageOnlyForSafeSettings) {
    const GroupCase& c = GetParam();
    // Set after SetUp, whose reset clears the settings, and before the view opens.
    engine::Settings::Set("community_group_host", c.host);
    engine::Settings::Set("community_group_number", c.number);
    if (c.joinKey) engine::Settings::Set("community_group_join_key", c.joinKey);
    if (c.authKey) engine::Settings::Set("community_group_auth_key", c.authKey);
    // Read back from the settings instead of the row, so the log check below also covers rows that
    // keep the shipped key.
    const std::string authKey = engine::Settings::Get("community_group_auth_key");
    Open(true);
    engine::LogCapture log;
    Tap(view->settingButton);
    engine::Runtime::StepFrames(40, frame);
    Tap(view->joinQQGroupButton);
    // Each row takes the failed attempt at the app first; the settings only decide whether the web
    // page follows.
    EXPECT_TRUE(log.Contains("Android打开QQ群失败: ", engine::LogLevel::Error));
    EXPECT_EQ(Notice(), HomeViewController::NoticeGroupFailed);
    EXPECT_EQ(NoticeColor(), HomeViewController::FailureColor);
    // The device keeps a list of the addresses asked for, so the result can be checked without a
    // browser.
    std::vector<std::string> opened = engine::Device::OpenedUrls();
    if (*c.url) {
        // Compares the whole list, so a page opened twice fails as well.
        EXPECT_EQ(opened, std::vector<std::string>{c.url});
    } else {
        EXPECT_TRUE(opened.empty());
    }
    // The keys are secret settings: no log line carries them, not even the link's.
    for (const auto& line : log.Lines())
        EXPECT_TRUE(authKey.empty() || line.text.find(authKey) == std::string::npos) << line.text;
}

// Rows without an address hold a host, number or key that would change the shape of the link: a
// path, shell text, or an extra parameter such as "&k=1". None may open a page. In
// KeysFromSettings the key "Other%2BAuth" appears in the address unchanged, which shows that a key
// already percent-encoded is not encoded a second time.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroupLinkTable,
    ::testing::Values(
        GroupCase{
            "Fallback", "group.example", "12345",
            "https://group.example/cgi-bin/qm/qr?k=Zp3Kq_Wm8Xr2Ty-Lb6Nv0Hc4Jd9Fs1Ga&authKey="
            "Pw4Xe7Rt%2B1Yu5Io8As2Df6Gh0Jk3Lz9Xc4Vb7Nm1Qa5Ws8Ed2Rf6Tg0Yh3Uj7Ik1&noverify=0&group_code=12345"
            "&jump_from=webapi"},
        GroupCase{"HostWithPath", "evil.example/x?y=", "12345", ""},
        GroupCase{"HostWithShellText", "a.example;rm -rf", "12345", ""},
        GroupCase{"NumberNotDigits", "group.example", "12&k=1", ""},
        GroupCase{"KeysFromSettings", "group.example", "12345",
                  "https://group.example/cgi-bin/qm/qr?k=Other_Join-Key&authKey=Other%2BAuth"
                  "&noverify=0&group_code=12345&jump_from=webapi",
                  "Other_Join-Key", "Other%2BAuth"},
        GroupCase{"JoinKeyWithQueryText", "group.example", "12345", "", "k&authKey=x", nullptr},
        GroupCase{"AuthKeyNotSet", "group.example", "12345", "", nullptr, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HomeGroupLinkTest, DeepLinkEncodesOnlyTheEmbeddedPage) {
    // This test has no fixture, so it clears the settings itself, before and after, to keep its
    // host and number from reaching other tests.
    engine::Settings::Reset();
    engine::Settings::Set("community_group_host", "group.example");
    engine::Settings::Set("community_group_number", "12345");
    // The page's address is the value of the link's url parameter, so its own separators are
    // encoded: "://" becomes "%3A%2F%2F" and "&" becomes "%26". The "&" before authKey, noverify
    // and group_code stays plain because these belong to the link; encoded, they would become part
    // of the page's address.
    EXPECT_EQ(HomeViewController::GroupDeepLink(),
              "mqqopensdkapi://bizAgent/qm/"
              "qr?url=http%3A%2F%2Fgroup.example%2Fcgi-bin%2Fqm%2Fqr%3Ffrom%3Dapp%26p%3D"
              "android%26jump_from%3Dwebapi%26k%3DZp3Kq_Wm8Xr2Ty-Lb6Nv0Hc4Jd9Fs1Ga&authKey=Pw4Xe7Rt%"
              "2B1Yu5Io8As2Df6Gh0J"
              "k3Lz9Xc4Vb7Nm1Qa5Ws8Ed2Rf6Tg0Yh3Uj7Ik1&noverify=0&group_code=12345");
    engine::Settings::Reset();
}

}  // namespace
}  // namespace Varnholt::HomeTest
