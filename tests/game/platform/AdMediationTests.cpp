// The mediation layer over the second ad network stand-in, stepped with a fixed frame time.
#include <atomic>
#include <thread>

#include "PlatformTestSupport.h"
#include "foundation/CoinManager.h"
#include "foundation/ServicesManager.h"
#include "platform/ads/AdManager.h"
#include "platform/ads/AdNetworkController.h"
#include "platform/ads/AdUtilsForNetworkOrGoogle.h"
#include "platform/ads/AdmobController.h"

namespace Varnholt::testing {
namespace {

constexpr float step = 0.1f;

class AdMediationTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        engine::Settings::Set("ad_network_game_id", "5123457");
    }

    // Advances game time by `seconds` in fixed steps, letting the network's thread answer.
    void Advance(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame, since 0.1 has no exact float
        // value and a plain cast could lose a frame. So 4.8 s gives 48 frames.
        int frames = static_cast<int>(seconds / step + 0.5f);
        for (int i = 0; i < frames; i++) {
            // Waiting before the step means answers to the previous frame's calls have come in by
            // the time this frame runs.
            engine::AdNetwork::WaitIdle();
            engine::Runtime::Step(step);
        }
        // Lets calls made in the last frame finish too, so counters read right after Advance are
        // settled.
        engine::AdNetwork::WaitIdle();
    }

    AdNetworkController* MakeNetwork() {
        return engine::GameObject::Create("AdNetwork")->AddComponent<AdNetworkController>();
    }
};

TEST_F(AdMediationTest, StartInitialisesThenPreloadsBothPlacements) {
    AdNetworkController* network = MakeNetwork();
    Advance(0.5f);
    EXPECT_EQ(engine::AdNetwork::LastGameId(), "5123457");
    EXPECT_FALSE(engine::AdNetwork::LastTestMode());
    EXPECT_EQ(engine::AdNetwork::LoadCount("Interstitial_Android"), 1);
    EXPECT_EQ(engine::AdNetwork::LoadCount("Rewarded_Android"), 1);
    EXPECT_TRUE(network->IsInterstitialAdReady());
    EXPECT_TRUE(network->IsRewardedAdReady());
}

TEST_F(AdMediationTest, AFailedInitialisationIsRetriedAfterFiveSecondsNotAtOnce) {
    engine::Settings::Set("sdk_ad_network_init_failures", "2");
    // Total time decides each count: one attempt by 4.8 s, the second by 5.4 s, the third by 10.4
    // s. With two failures set, the third succeeds, and only then are ads loaded, hence a single
    // rewarded load at the end.
    MakeNetwork();
    // Each failure arrives a frame after its attempt; the next attempt follows 5 s later.
    Advance(4.8f);
    EXPECT_EQ(engine::AdNetwork::InitializeCount(), 1);
    Advance(0.6f);
    EXPECT_EQ(engine::AdNetwork::InitializeCount(), 2);
    Advance(5.0f);
    EXPECT_EQ(engine::AdNetwork::InitializeCount(), 3);
    Advance(1.0f);
    EXPECT_EQ(engine::AdNetwork::InitializeCount(), 3) << "initialised: no more attempts";
    EXPECT_EQ(engine::AdNetwork::LoadCount("Rewarded_Android"), 1);
}

TEST_F(AdMediationTest, FailedLoadsReloadBothPlacementsOnceAfterTheWait) {
    engine::Settings::Set("sdk_ad_network_load", "failed");
    AdNetworkController* network = MakeNetwork();
    Advance(0.5f);
    EXPECT_EQ(engine::AdNetwork::LoadCount("Interstitial_Android"), 1);
    EXPECT_EQ(engine::AdNetwork::LoadCount("Rewarded_Android"), 1);
    // Both loads fail, yet the total of 5.5 s holds one retry only. If each failure started its
    // own reload of both placements, the counts would be 3.
    Advance(5.0f);
    // Two failures, one reload of each placement.
    EXPECT_EQ(engine::AdNetwork::LoadCount("Interstitial_Android"), 2);
    EXPECT_EQ(engine::AdNetwork::LoadCount("Rewarded_Android"), 2);
    EXPECT_FALSE(network->IsInterstitialAdReady());
    EXPECT_FALSE(network->IsRewardedAdReady());
}

TEST_F(AdMediationTest, AnyLoadedIdButTheInterstitialMarksTheRewardedReady) {
    AdNetworkController* network =
        engine::GameObject::Create("AdNetwork")->AddComponent<AdNetworkController>();
    // No frame has run yet, so the ready flags can only come from these direct calls.
    network->OnAdLoaded("Something_Else");
    EXPECT_TRUE(network->IsRewardedAdReady());
    EXPECT_FALSE(network->IsInterstitialAdReady());
    network->OnAdLoaded("Interstitial_Android");
    EXPECT_TRUE(network->IsInterstitialAdReady());
}

TEST_F(AdMediationTest, CallbacksAfterTheControllerIsGoneAreDropped) {
    AdNetworkController* network = MakeNetwork();
    engine::Runtime::Step(step);  // Start: initialisation asked for
    // The controller goes while its initialisation is still being answered. The late answer must
    // not start any load, so the count stays 0.
    engine::Destroy(&network->Owner());
    engine::Runtime::Step(step);
    Advance(1.0f);
    EXPECT_EQ(engine::AdNetwork::LoadCount("Rewarded_Android"), 0);
}

TEST_F(AdMediationTest, TheNetworkBannerIsFirstAskedForFiveSecondsAfterTheDelay) {
    AdNetworkController* network = MakeNetwork();
    AdManager* manager = engine::GameObject::Create("AdManager")->AddComponent<AdManager>();
    // Set before the first frame, so the manager has its banner type, delay and controller when it
    // first runs.
    manager->bannerAdType = BannerAdType::AD_NETWORK;
    manager->delayTimeWhenShowingBannerAd = 0.5f;
    manager->adNetworkController = network;

    // The 0.5 s delay and the 5 s wait make 5.5 s: no load at 5.3 s, one at 5.7 s, and the banner
    // up by 5.9 s. The further 10 s prove that a shown banner ends the repeated requests.
    Advance(5.3f);
    EXPECT_EQ(engine::AdNetwork::BannerLoadCount(), 0);
    Advance(0.4f);
    EXPECT_EQ(engine::AdNetwork::BannerLoadCount(), 1);
    Advance(0.2f);
    EXPECT_TRUE(engine::AdNetwork::BannerShowing());
    EXPECT_EQ(engine::AdNetwork::BannerShownId(), "Banner_Android");
    EXPECT_EQ(engine::AdNetwork::BannerPosition(), engine::AdNetworkBannerPosition::BOTTOM_CENTER);
    Advance(10.0f);
    EXPECT_EQ(engine::AdNetwork::BannerLoadCount(), 1);
}

TEST_F(AdMediationTest, AnUnloadedBannerIsAskedForEveryFiveSeconds) {
    engine::Settings::Set("sdk_ad_network_banner_loads", "3");
    AdNetworkController* network = MakeNetwork();
    // With no delay the requests fall at about 5, 10 and 15 s. Two are made by 14.8 s and the
    // third by 15.6 s, which is the one set to succeed.
    network->ShowBannerAd(0);
    Advance(14.8f);
    EXPECT_EQ(engine::AdNetwork::BannerLoadCount(), 2);
    EXPECT_FALSE(engine::AdNetwork::BannerShowing());
    Advance(0.8f);
    EXPECT_EQ(engine::AdNetwork::BannerLoadCount(), 3);
    EXPECT_TRUE(engine::AdNetwork::BannerShowing());
}

// A rewarded result handed over from another thread is applied by the next frame, once.
TEST_F(AdMediationTest, ARewardedResultFromAnotherThreadPaysOnceInTheFrameLoop) {
    engine::GameObject* services = engine::GameObject::Create("Services");
    CoinManager* coins = services->AddComponent<CoinManager>();
    services->AddComponent<ServicesManager>()->SetServices({.coinManager = coins});
    AdManager* manager = engine::GameObject::Create("AdManager")->AddComponent<AdManager>();
    manager->rewardedAdTarget = RewardedAdTarget::GET_FREE_COINS;
    // One frame runs first, so the balance taken as the starting point comes after the components'
    // own start-up.
    engine::Runtime::Step(step);
    std::int32_t before = coins->TotalCoins();

    std::thread sdk([manager] { manager->OnRewardedAdClosed(true); });
    // Joining first means the call has fully returned, so an unchanged balance shows the payment
    // was deferred and not merely slow.
    sdk.join();
    EXPECT_EQ(coins->TotalCoins(), before) << "nothing happens off the frame loop";
    engine::Runtime::Step(step);
    std::int32_t after = coins->TotalCoins();
    // The payment may vary, but lies between 100 and 149 coins.
    EXPECT_GE(after - before, 100);
    EXPECT_LT(after - before, 150);
    // Ten more frames would pay again if the handed-over result were not used up by the first.
    engine::Runtime::StepFrames(10, step);
    EXPECT_EQ(coins->TotalCoins(), after);
}

TEST_F(AdMediationTest, TheUnregisteredRewardUtilityIsNeverReady) {
    AdUtilsForNetworkOrGoogle utils;
    utils.OnRewardedAdClosed(true);  // before any manager: nothing to tell
    EXPECT_FALSE(utils.IsRewardedAdReady());
    // Looking up an interface that was not registered gives null, so callers have to check for it.
    EXPECT_EQ(CoreArchitecture::Interface().GetUtility<IAdUtilsForNetworkOrGoogle>(), nullptr);
}

TEST_F(AdMediationTest, TheThirdNetworkIsNeverReady) {
    AdmobController* admob = engine::GameObject::Create("Admob")->AddComponent<AdmobController>();
    admob->ShowRewardedAd(0.25f);
    EXPECT_FALSE(admob->IsRewardedAdReady());
    EXPECT_FALSE(admob->IsInterstitialAdReady());
    // Five frames make 0.5 s, beyond the 0.25 s passed in, so a routine that was merely waiting
    // would have finished by now.
    engine::Runtime::StepFrames(5, step);
    EXPECT_EQ(engine::Routines::RunningCount(), 0);
}

}  // namespace
}  // namespace Varnholt::testing
