/*
 * Checks that the service locator keeps its first instance and drops later ones, that an engine
 * reset makes it forget that instance, and that the architecture object hands out one set of
 * utilities and one event bus. The fixture clears the engine, the locator and the architecture
 * before and after each test, since all three are reached through static functions and would
 * otherwise carry state from one test into the next.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "foundation/CoinManager.h"
#include "foundation/CoreArchitecture.h"
#include "foundation/ServicesManager.h"

using namespace Varnholt;

namespace {

class ServicesManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        ServicesManager::ResetForTests();
        CoreArchitecture::ResetForTests();
    }
    void TearDown() override {
        engine::Runtime::Reset();
        ServicesManager::ResetForTests();
        CoreArchitecture::ResetForTests();
    }

    static ServicesManager* CreateServices(CoinManager** coins) {
        engine::GameObject* object = engine::GameObject::Create("ServicesManager");
        *coins = object->AddComponent<CoinManager>();
        auto* services = object->AddComponent<ServicesManager>();
        services->SetServices({.coinManager = *coins});
        return services;
    }
};

TEST_F(ServicesManagerTest, FirstInstanceStaysAndLaterCopiesDestroyThemselves) {
    EXPECT_EQ(ServicesManager::Instance(), nullptr);
    CoinManager* firstCoins = nullptr;
    ServicesManager* first = CreateServices(&firstCoins);
    EXPECT_EQ(ServicesManager::Instance(), first);
    EXPECT_TRUE(first->Owner().SurvivesSceneLoad());

    CoinManager* copyCoins = nullptr;
    // Held as an engine reference, not a plain pointer, so it can still be tested after the object
    // is gone: it turns false once the step below has destroyed the copy.
    engine::ObjectRef copy = &CreateServices(&copyCoins)->Owner();
    engine::Runtime::Step(0.02f);
    EXPECT_FALSE(copy);
    EXPECT_EQ(ServicesManager::Instance(), first);
    EXPECT_EQ(ServicesManager::Instance()->CoinManager(), firstCoins);
    // CreateServices fills in only the coin service, so the sound service reads as null.
    EXPECT_EQ(ServicesManager::Instance()->SoundManager(), nullptr);
}

TEST_F(ServicesManagerTest, ResetForgetsTheInstance) {
    CoinManager* coins = nullptr;
    CreateServices(&coins);
    // Only the engine is reset here, not the locator, so the null below shows that this reset
    // alone is enough to clear the instance.
    engine::Runtime::Reset();
    EXPECT_EQ(ServicesManager::Instance(), nullptr);
}

struct IGreeter {
    virtual ~IGreeter() = default;
    virtual int Greet() = 0;
};
struct Greeter : IGreeter {
    int Greet() override { return 42; }
};
struct Ping {
    int value;
};

TEST_F(ServicesManagerTest, ArchitectureIsOneObjectHoldingUtilitiesAndTheEventBus) {
    CoreArchitecture& architecture = CoreArchitecture::Interface();
    EXPECT_EQ(&CoreArchitecture::Interface(), &architecture);
    EXPECT_EQ(architecture.GetUtility<IGreeter>(), nullptr);
    architecture.RegisterUtility<IGreeter>(std::make_shared<Greeter>());
    ASSERT_NE(CoreArchitecture::Interface().GetUtility<IGreeter>(), nullptr);
    EXPECT_EQ(CoreArchitecture::Interface().GetUtility<IGreeter>()->Greet(), 42);

    int received = 0;
    engine::GameObject* listener = engine::GameObject::Create("HomeView");
    architecture.EventSystem()
        .Register<Ping>([&](const Ping& ping) { received += ping.value; })
        .UnRegisterWhenGameObjectDestroyed(*listener);
    architecture.EventSystem().Send(Ping{3});
    EXPECT_EQ(received, 3);

    // A test's reset clears everything; the listener's later destruction must stay harmless.
    CoreArchitecture::ResetForTests();
    EXPECT_EQ(CoreArchitecture::Interface().GetUtility<IGreeter>(), nullptr);
    // Had the handler survived the reset, this second Ping would bring the total to 6.
    CoreArchitecture::Interface().EventSystem().Send(Ping{3});
    EXPECT_EQ(received, 3);
    engine::Destroy(listener);
    engine::Runtime::Step(0.02f);
}

}  // namespace
