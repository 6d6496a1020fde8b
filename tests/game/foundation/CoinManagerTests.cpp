/*
 * Drives the coin service through simulated frames and compares three views of one balance: the
 * committed total, the total shown while it counts, and the total in the preference store. The
 * fixture starts a case at 100 saved coins. A case then changes the balance, steps the runtime by
 * fixed frames and reads the views again. The commit is expected at the call itself, while the
 * shown total follows over later frames. Coins collected during play are a separate pair of
 * numbers with their own rule for a zero delay.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "foundation/CoinManager.h"
#include "foundation/PlayerDataHandler.h"

using namespace Varnholt;

namespace {

// Seconds per simulated frame: 0.1 s is 5 steps and 0.5 s is 25, so the delays below convert to
// whole frame counts.
constexpr float Frame = 0.02f;

class CoinManagerTest : public ::testing::Test {
protected:
    // The starting total is saved after the resets and before the component is created, so nothing
    // left by another case mixes with the 100 that the expected sums are built on.
    void SetUp() override {
        engine::Runtime::Reset();
        engine::PlayerPrefs::ResetForTests();
        PlayerDataHandler::ResetForTests();
        SaveTotal(100);
        coins = engine::GameObject::Create("Services")->AddComponent<CoinManager>();
    }
    void TearDown() override {
        engine::Runtime::Reset();
        PlayerDataHandler::ResetForTests();
    }

    // Writes a fresh record with the total filled in, so other saved fields go back to their
    // defaults.
    static void SaveTotal(std::int32_t total) {
        PlayerData data;
        data.TotalCoins = total;
        PlayerDataHandler::SaveData(data);
    }
    // The total in the store itself, past every cache.
    static std::int32_t StoredTotal() {
        return PlayerData::FromJson(engine::PlayerPrefs::GetString(PlayerDataHandler::PLAYER_DATA))
            .data.TotalCoins;
    }
    // Steps frames and collects the shown total after each.
    std::vector<std::int32_t> StepShownTotals(float seconds) {
        std::vector<std::int32_t> shown;
        // Adding a half before the cast rounds to the nearest frame. Without it a quotient just
        // under 5 would be cut to 4 frames.
        for (int frames = static_cast<int>(seconds / Frame + 0.5f); frames > 0; frames--) {
            engine::Runtime::Step(Frame);
            shown.push_back(coins->DisplayedTotalCoins());
        }
        return shown;
    }

    // Borrowed from the object made in SetUp. Cases leave it alone once they have called
    // Runtime::Reset.
    CoinManager* coins = nullptr;
};

// Two claims a few frames apart: the second starts from what is shown and counts to the sum of
// both, and the saved total is right from the first call on.
TEST_F(CoinManagerTest, OverlappingCountsEndAtTheSumOfBoth) {
    coins->AddTotalCoins(50, 0);
    EXPECT_EQ(coins->TotalCoins(), 150);
    EXPECT_EQ(StoredTotal(), 150);
    // The commit is immediate, yet the shown total waits for a frame even with a zero delay.
    EXPECT_EQ(coins->DisplayedTotalCoins(), 100);
    // Five frames stop the first count partway, which the strict bounds on midway confirm;
    // otherwise the second claim would overlap nothing.
    StepShownTotals(0.1f);
    std::int32_t midway = coins->DisplayedTotalCoins();
    EXPECT_GT(midway, 100);
    EXPECT_LT(midway, 150);

    coins->AddTotalCoins(30, 0);
    EXPECT_EQ(StoredTotal(), 180);
    std::vector<std::int32_t> shown = StepShownTotals(0.5f);
    for (std::size_t i = 1; i < shown.size(); i++) EXPECT_GE(shown[i], shown[i - 1]) << "frame " << i;
    // The second count picks up at the shown value. A restart from 100 would make the first frame
    // fall below midway.
    EXPECT_GE(shown.front(), midway);
    EXPECT_EQ(shown.back(), 180);
    EXPECT_EQ(coins->TotalCoins(), 180);
    EXPECT_EQ(StoredTotal(), 180);
    // One sound per claim, even though the first count was overtaken.
    EXPECT_EQ(coins->RewardedSoundsPlayed(), 2);
}

// A purchase during a rising count tests the committed total, not the shown one; the removal
// overlapping the count still ends exactly right.
TEST_F(CoinManagerTest, PriceChecksDuringACountSeeTheCommittedTotal) {
    coins->AddTotalCoins(400, 0.5f);
    StepShownTotals(0.1f);
    EXPECT_EQ(coins->DisplayedTotalCoins(), 100);  // still waiting to count
    // The committed total is 100 + 400 = 500. The price of 450 is covered by that but not by the
    // 100 on screen, and 500 - 450 leaves the 50 expected below.
    ASSERT_GE(coins->TotalCoins(), 450);
    coins->RemoveTotalCoins(450, 0);
    EXPECT_EQ(StoredTotal(), 50);
    // One second outlasts the 0.5 s delay of the first claim, so a leftover rising count would
    // still show up here.
    StepShownTotals(1.0f);
    EXPECT_EQ(coins->DisplayedTotalCoins(), 50);
    EXPECT_EQ(coins->TotalCoins(), 50);
}

TEST_F(CoinManagerTest, CountedCoinsAreSavedEvenIfTheGameStopsMidCount) {
    coins->AddTotalCoins(70, 1.0f);
    // Stops at 0.2 s of a 1 s delay, before the count has begun.
    StepShownTotals(0.2f);
    engine::Runtime::Reset();
    engine::PlayerPrefs::Close();
    // With the runtime reset, the store closed and the handler's state dropped, the 100 + 70 has
    // to come back from what was saved.
    PlayerDataHandler::ResetForTests();
    EXPECT_EQ(PlayerDataHandler::GetTotalCoin(), 170);
}

TEST_F(CoinManagerTest, RemovingCountsDownWithoutTheRewardSound) {
    coins->RemoveTotalCoins(50, 0);
    EXPECT_EQ(coins->DisplayedTotalCoins(), 100);  // a zero delay still waits for the next frame
    std::vector<std::int32_t> shown = StepShownTotals(0.4f);
    // The first frame moves the number but does not finish the count, hence strictly between 50
    // and 100.
    EXPECT_LT(shown.front(), 100);
    EXPECT_GT(shown.front(), 50);
    for (std::size_t i = 1; i < shown.size(); i++) EXPECT_LE(shown[i], shown[i - 1]) << "frame " << i;
    EXPECT_EQ(shown.back(), 50);
    EXPECT_EQ(coins->RewardedSoundsPlayed(), 0);
}

TEST_F(CoinManagerTest, CollectedCoinsJumpWithoutDelayAndCountWithOne) {
    coins->AddCollectedCoins(5, 0);
    EXPECT_EQ(coins->CollectedCoins(), 5);
    EXPECT_EQ(coins->DisplayedCollectedCoins(), 5);
    EXPECT_EQ(coins->RewardedSoundsPlayed(), 0);

    coins->AddCollectedCoins(5, 0.5f);
    EXPECT_EQ(coins->CollectedCoins(), 10);
    // The delay of 0.5 s is still running, so the shown number and the sound count stay put.
    engine::Runtime::StepFrames(20, Frame);  // 0.4 s
    EXPECT_EQ(coins->DisplayedCollectedCoins(), 5);
    EXPECT_EQ(coins->RewardedSoundsPlayed(), 0);
    // 27 frames make 0.54 s, just past the delay: the sound belongs to the start of the count, not
    // to the call.
    engine::Runtime::StepFrames(7, Frame);
    EXPECT_EQ(coins->RewardedSoundsPlayed(), 1);
    engine::Runtime::StepFrames(20, Frame);
    EXPECT_EQ(coins->DisplayedCollectedCoins(), 10);

    coins->SetCollectedCoins(0);
    EXPECT_EQ(coins->CollectedCoins(), 0);
    EXPECT_EQ(coins->DisplayedCollectedCoins(), 0);
}

TEST_F(CoinManagerTest, EqualEndsPlayNoSound) {
    // Counting from 100 to 100 has nothing to show, so it earns no sound.
    coins->AddTotalCoins(0, 0);
    StepShownTotals(0.5f);
    EXPECT_EQ(coins->DisplayedTotalCoins(), 100);
    EXPECT_EQ(coins->RewardedSoundsPlayed(), 0);
}

TEST_F(CoinManagerTest, TotalsSaturateInsteadOfOverflowing) {
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    // Replaces the fixture's 100 after the component exists. Adding 100 would pass the 32-bit
    // limit by 90, so the sum has to stop at the limit.
    SaveTotal(most - 10);
    coins->AddTotalCoins(100, 0);
    // A wrapped sum would appear as a negative frame somewhere along the count.
    for (std::int32_t shown : StepShownTotals(0.5f)) EXPECT_GE(shown, most - 10);
    EXPECT_EQ(coins->DisplayedTotalCoins(), most);
    EXPECT_EQ(StoredTotal(), most);
}

TEST_F(CoinManagerTest, DeactivatedServiceShowsTheCommittedTotal) {
    coins->AddTotalCoins(60, 0);
    StepShownTotals(0.1f);
    // Deactivating cuts the count off midway, and the shown total must then fall back to the
    // committed 160 instead of freezing.
    coins->Owner().SetActive(false);
    EXPECT_EQ(coins->DisplayedTotalCoins(), 160);
    coins->AddTotalCoins(10, 0);  // no routine can run on an inactive object
    EXPECT_EQ(coins->DisplayedTotalCoins(), 170);
}

TEST_F(CoinManagerTest, RewardedCoinsAreMultiplesOfFiveInTheDrawnRange) {
    CoinSettings settings;
    settings.minRewardedCoins = 101;
    settings.maxRewardedCoins = 150;
    coins->Configure(settings);
    // The fixed seed makes the run repeatable, and 2000 draws are ample to meet ten possible
    // values.
    engine::Random::InitState(7);
    std::set<std::int32_t> seen;
    for (int i = 0; i < 2000; i++) seen.insert(coins->GetRewardedCoins());
    std::set<std::int32_t> expected;
    // The upper setting is exclusive and draws round down to a multiple of five: 101 becomes 100
    // and 149 becomes 145, so 150 cannot appear.
    for (int value = 100; value <= 145; value += 5) expected.insert(value);
    EXPECT_EQ(seen, expected);
}

TEST_F(CoinManagerTest, ShippedSettingsLoad) {
    auto settings = engine::Resources::Load<CoinSettings>(CoinSettings::AssetName);
    ASSERT_NE(settings, nullptr);
    coins->Configure(*settings);
    EXPECT_GE(coins->InitialCoins(), 0);
}

}  // namespace
