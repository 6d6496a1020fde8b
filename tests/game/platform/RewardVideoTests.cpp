// Rewarded video through the platform ad SDK stand-in, whose callbacks come from its own thread.
#include <string>
#include <vector>

#include "PlatformTestSupport.h"
#include "engine/Debug.h"
#include "platform/ads/AdUtils.h"

namespace Varnholt::testing {
namespace {

// Fixture that presses the reward button and collects what the game hears back. A listener stands
// in for the home view and appends one entry per verdict event to two vectors, so comparing a
// whole vector checks the number of verdicts as well as their values.
class RewardVideoTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // The settings have to follow the base SetUp, whose reset would wipe them. They have to
        // precede the first press, because the SDK is initialised by that press and not here.
        engine::Settings::Set("sdk_ad_init_frames", "3");
        engine::Settings::Set("ad_landscape_reward_id", "1000123");
        engine::Settings::Set("ad_media_key", "MEDIA-KEY-SECRET");
        // What the home view does with a verdict.
        CoreArchitecture::Interface().EventSystem().Register<AdUtils::OnRewardVerifyEvent>(
            [this](const AdUtils::OnRewardVerifyEvent& event) {
                verdicts.push_back(event.rewardVerify);
                // Noted inside the handler itself, since the thread that delivers the event is
                // what the tests ask about.
                onMainThread.push_back(engine::MainThread::IsMainThread());
                if (event.rewardVerify)
                    PlayerDataHandler::UpdateCurrentAD(PlayerDataHandler::GetCurrentADs() + 1);
            });
    }

    // One press, then twelve hops in place of the default six, because the first press chains
    // initialising, loading, showing and the verdict, and a step can start the next one only after
    // a frame has taken in its callback.
    void Watch() {
        ads.LoadAndPlayRewardVideoAd();
        SettleSdks(12);
    }

    AdUtils ads;
    std::vector<bool> verdicts;
    std::vector<bool> onMainThread;
};

TEST_F(RewardVideoTest, AVerdictFromTheSdkThreadAddsExactlyOneTicketOnTheMainThread) {
    PlayerDataHandler::UpdateCurrentAD(0);
    Watch();
    // Equality with a one-element vector also fails on a second verdict, which would give {true,
    // true} and a second ticket.
    EXPECT_EQ(verdicts, std::vector<bool>{true});
    EXPECT_EQ(onMainThread, std::vector<bool>{true});
    EXPECT_EQ(PlayerDataHandler::GetCurrentADs(), 1);
    EXPECT_FALSE(TapAdUtils::Instance().IsVideoShowing());
}

TEST_F(RewardVideoTest, ADeniedVerdictSendsFalseAndAddsNothing) {
    engine::Settings::Set("sdk_ad_show", "no_reward");
    Watch();
    EXPECT_EQ(verdicts, std::vector<bool>{false});
    // No count is written in this test, so the expected 0 rests on the reset in SetUp.
    EXPECT_EQ(PlayerDataHandler::GetCurrentADs(), 0);
}

TEST_F(RewardVideoTest, ASkippedOrFailedVideoSendsNoVerdict) {
    // Both outcomes run in one test without a reset between them, so verdicts and shows add up
    // over the two presses.
    for (const char* outcome : {"skipped", "error"}) {
        engine::Settings::Set("sdk_ad_show", outcome);
        Watch();
    }
    EXPECT_TRUE(verdicts.empty());
    // Two shows prove that both videos really started. Without this check the empty verdict list
    // would also pass if nothing had played.
    EXPECT_EQ(engine::AdSdk::ShowCount(), 2);
}

TEST_F(RewardVideoTest, TheFirstPressInitialisesAndLaterOnesDoNot) {
    engine::LogCapture first;
    Watch();
    EXPECT_TRUE(first.Contains("TapAd 没有初始化!将自动初始化"));
    EXPECT_TRUE(first.Contains("TapAd 初始化完毕"));
    // The load callback runs off the main thread, as the False at the end says, while the verdict
    // has to arrive on it.
    EXPECT_TRUE(first.Contains("RewardVideo素材 Load 完毕! ad != null: True Thread On MainThread: False"));
    EXPECT_EQ(engine::AdSdk::Config().mediaName, "Mossgrave");
    EXPECT_EQ(engine::AdSdk::Config().channel, "taptap2");
    EXPECT_FALSE(engine::AdSdk::Config().shakeEnabled);
    EXPECT_FALSE(engine::AdSdk::Privacy()->CanUseLocation());
    // The key set in SetUp takes part in this initialisation, so the capture spans the moment at
    // which it could leak into the log.
    EXPECT_FALSE(first.Contains("MEDIA-KEY-SECRET"));

    // A new capture holds just the lines of the second press, so the messages of the first cannot
    // satisfy or spoil the checks below.
    engine::LogCapture second;
    Watch();
    EXPECT_FALSE(second.Contains("没有初始化"));
    EXPECT_FALSE(second.Contains("初始化完毕"));
    EXPECT_EQ(engine::AdSdk::InitCount(), 1);
    EXPECT_EQ(verdicts.size(), 2u);
}

TEST_F(RewardVideoTest, TheRequestAsksForTheLandscapePlacement) {
    Watch();
    // ASSERT rather than EXPECT, because the next line dereferences the ad.
    ASSERT_TRUE(TapAdUtils::Instance().CurrentAd());
    const engine::AdRequest& request = TapAdUtils::Instance().CurrentAd()->Request();
    EXPECT_EQ(request.spaceId, 1000123);
    EXPECT_EQ(request.extra, "{}");
    EXPECT_EQ(request.rewardAmount, 9);
    EXPECT_EQ(request.userId, "123");
}

// Quick presses, while initialising and once initialised: each request replaces the one before,
// only the current video plays, and only one plays at a time.
TEST_F(RewardVideoTest, QuickPressesShowOneVideo) {
    // No hop runs between the two presses, so the second arrives while the first is still
    // initialising.
    ads.LoadAndPlayRewardVideoAd();
    ads.LoadAndPlayRewardVideoAd();
    SettleSdks(12);
    EXPECT_EQ(engine::AdSdk::ShowCount(), 1);
    EXPECT_EQ(verdicts.size(), 1u);

    ads.LoadAndPlayRewardVideoAd();
    ads.LoadAndPlayRewardVideoAd();
    SettleSdks(12);
    // The counts run on from the first half: one show before, one more for this pair of presses.
    EXPECT_EQ(engine::AdSdk::ShowCount(), 2);
    EXPECT_EQ(verdicts.size(), 2u);
}

TEST_F(RewardVideoTest, APressWhileAVideoPlaysIsRefused) {
    ads.LoadAndPlayRewardVideoAd();
    // Steps a single hop at a time to stop while the video is still on, as a full settle would run
    // past its end. The limit of 20 turns a video that never shows into a failed assertion instead
    // of an endless loop.
    for (int i = 0; i < 20 && !TapAdUtils::Instance().IsVideoShowing(); i++) SettleSdks(1);
    ASSERT_TRUE(TapAdUtils::Instance().IsVideoShowing());
    auto playing = TapAdUtils::Instance().CurrentAd();
    ads.LoadAndPlayRewardVideoAd();
    // The refused press must leave the current ad in place, since replacing it would cut off the
    // video that is playing.
    EXPECT_EQ(TapAdUtils::Instance().CurrentAd(), playing);
    SettleSdks(12);
    EXPECT_FALSE(playing->IsDisposed());
    EXPECT_EQ(engine::AdSdk::ShowCount(), 1);
    EXPECT_EQ(verdicts, std::vector<bool>{true});
}

TEST_F(RewardVideoTest, ALoadErrorIsLoggedAndShowsNothing) {
    engine::Settings::Set("sdk_ad_load", "error");
    engine::Settings::Set("sdk_ad_load_error_code", "4002");
    engine::Settings::Set("sdk_ad_load_error_message", "");
    engine::LogCapture log;
    Watch();
    EXPECT_TRUE(log.Contains("加载激励视频错误! 错误 code: 4002 message: NULL", engine::LogLevel::Error));
    EXPECT_EQ(engine::AdSdk::ShowCount(), 0);
    EXPECT_TRUE(verdicts.empty());
}

TEST_F(RewardVideoTest, PlayingBeforeAnythingLoadedIsRefused) {
    engine::LogCapture log;
    // Two different refusals are checked in order: here nothing is initialised, further down the
    // SDK is ready but no video was requested.
    TapAdUtils::Instance().PlayRewardVideoAd();
    EXPECT_TRUE(log.Contains("TapAd 需要先初始化!"));
    ads.InitAdSDK();
    // Five frames outlast the 3 set in sdk_ad_init_frames, so initialising is over and the second
    // refusal can be told from the first.
    engine::Runtime::StepFrames(5, frame);
    TapAdUtils::Instance().PlayRewardVideoAd();
    EXPECT_TRUE(log.Contains("未加载好视频,无法播放!", engine::LogLevel::Error));
    ads.RequestPermission();
    EXPECT_EQ(engine::AdSdk::PermissionRequestCount(), 1);
}

}  // namespace
}  // namespace Varnholt::testing
