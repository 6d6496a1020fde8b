#include "HeavyTestSupport.h"

#include "battle/CashEffectController.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "foundation/CoinManager.h"

namespace Varnholt::HeavyTest {
namespace {

class CashEffectTest : public HeavyFixture {
protected:
    void SetUp() override {
        HeavyFixture::SetUp();
        engine::GameObject* services = engine::GameObject::Create("ServicesManager");
        auto* locator = services->AddComponent<ServicesManager>();
        coins = services->AddComponent<CoinManager>();
        ServicesManager::Services wiring;
        wiring.coinManager = coins;
        locator->SetServices(wiring);

        view = engine::GameObject::Create("IngameView");
        view->AddComponent<engine::Canvas>();
    }
    // A label put on the view the way the in-game view does it, then started.
    CashEffectController* Drop(int amount, glm::vec2 from = {100, 50}, glm::vec2 to = {-300, 400}) {
        CashEffectController* cash = pool->GetCashEffectController();
        cash->GetTransform().SetParent(&view->GetTransform(), engine::Transform::Keep::LocalPose);
        cash->RectTransform()->anchoredPosition = from;
        cash->Owner().SetActive(true);
        cash->OnInit(amount, to);
        return cash;
    }

    CoinManager* coins = nullptr;
    engine::GameObject* view = nullptr;
};

// Frames of 1/64 s: the flight ends in frame 32, the coins come in frames 33, 37, 41 and 45 (0.05 s
// rounded up to whole frames), and the label is free after its last wait.
TEST_F(CashEffectTest, FliesHalfASecondThenCountsCoinByCoin) {
    CashEffectController* cash = Drop(4);
    EXPECT_EQ(cash->cashText->text, "+4");
    EXPECT_EQ(cash->canvasGroup->alpha, 1.0f);
    Step(16);
    EXPECT_EQ(cash->RectTransform()->anchoredPosition, glm::vec2(-100, 225));  // half way
    Step(16);
    EXPECT_EQ(cash->RectTransform()->anchoredPosition, glm::vec2(-300, 400));
    EXPECT_EQ(coins->CollectedCoins(), 0);

    std::vector<int> coinFrames;
    for (int frame = 33; frame <= 52; frame++) {
        int before = coins->CollectedCoins();
        Step(1);
        if (coins->CollectedCoins() != before) coinFrames.push_back(frame);
        if (frame == 33) {
            EXPECT_EQ(cash->canvasGroup->alpha, 0.0f);
        }
    }
    EXPECT_EQ(coinFrames, (std::vector<int>{33, 37, 41, 45}));
    EXPECT_EQ(coins->CollectedCoins(), 4);
    EXPECT_FALSE(cash->Owner().ActiveSelf());
}

TEST_F(CashEffectTest, EmptyPickupFliesVanishesAndIsFreed) {
    CashEffectController* cash = Drop(0);
    Step(33);
    EXPECT_EQ(coins->CollectedCoins(), 0);
    EXPECT_FALSE(cash->Owner().ActiveSelf());
    // A damaged amount counts as nothing.
    CashEffectController* broken = Drop(-3);
    EXPECT_EQ(broken->cashText->text, "+0");
    Step(33);
    EXPECT_EQ(coins->CollectedCoins(), 0);
}

TEST_F(CashEffectTest, ClosingTheViewMidWayCreditsTheRestAtOnceAndFreesTheLabels) {
    CashEffectController* flying = Drop(5);
    Step(20);
    CashEffectController* counting = Drop(3);
    Step(24);  // the second is still flying; the first has counted 3 of its 5
    ASSERT_EQ(coins->CollectedCoins(), 3);
    ASSERT_TRUE(flying->Owner().ActiveSelf());
    ASSERT_TRUE(counting->Owner().ActiveSelf());

    view->SetActive(false);
    EXPECT_EQ(coins->CollectedCoins(), 8);
    EXPECT_FALSE(flying->Owner().ActiveSelf());
    EXPECT_FALSE(counting->Owner().ActiveSelf());
    EXPECT_EQ(flying->UncountedCoins(), 0);

    // Back on screen: no stale label, no coin counted twice, and the labels are free for the pool.
    view->SetActive(true);
    Step(Frames(1.0f));
    EXPECT_FALSE(flying->Owner().ActiveSelf());
    EXPECT_FALSE(counting->Owner().ActiveSelf());
    EXPECT_EQ(coins->CollectedCoins(), 8);
    EXPECT_EQ(pool->GetCashEffectController(), flying);
}

}  // namespace
}  // namespace Varnholt::HeavyTest
