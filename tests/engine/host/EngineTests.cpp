// The engine's end: every object goes with its callbacks while the services still serve, then the
// services, then the program's statics, with nothing left that points into them.
#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/MainThread.h"
#include "engine/NavMeshObstacle.h"
#include "engine/ParticleSystem.h"
#include "engine/PlatformSdk.h"
#include "engine/PlayerPrefs.h"
#include "engine/Rigidbody.h"
#include "engine/Scene.h"
#include "engine/Settings.h"

namespace engine {
namespace {

std::vector<std::string> calls;

// Saves from its last callbacks, as game objects do on the way out.
class Witness : public Behaviour {
public:
    void OnDisable() override { calls.push_back(Owner().Name() + ".OnDisable"); }
    void OnDestroy() override {
        calls.push_back(Owner().Name() + ".OnDestroy");
        PlayerPrefs::SetString(Owner().Name(), "saved on the way out");
    }
};

Routine Forever() {
    for (;;) co_await NextFrame();
}

// A scene as the game leaves it at exit: objects kept across loads and not, a child, a routine,
// a collider and body, a navigation obstacle, a playing sound and emitter, work queued for the next
// frame and an SDK answer on its way.
void BuildLiveScene() {
    GameObject* kept = GameObject::Create("Kept");
    DontDestroyOnLoad(kept);
    kept->AddComponent<Witness>();
    GameObject* child = GameObject::Create("Child", kept);
    child->AddComponent<Witness>()->StartRoutine(Forever());

    GameObject* field = GameObject::Create("Field");
    field->AddComponent<Witness>();
    field->AddComponent<BoxCollider>();
    field->AddComponent<Rigidbody>();
    field->AddComponent<NavMeshObstacle>();
    auto* sound = field->AddComponent<AudioSource>();
    sound->clip = AudioClip::Load("Sounds/button");
    sound->loop = true;
    sound->Play();
    field->AddComponent<ParticleSystem>()->Play();
    Runtime::StepFrames(3, 0.02f);

    MainThread::Post([] { calls.push_back("posted work"); });
    PlatformSdk::GetCurrentAccount()->ContinueOnMainThread(
        [](const PlatformSdk::AccountQuery&) { calls.push_back("SDK continuation"); });
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        calls.clear();
        PlayerPrefs::Open(store.string());
    }
    void TearDown() override {
        Runtime::Reset();
        PlayerPrefs::Close();
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(store.string() + suffix);
    }
    std::filesystem::path store = std::filesystem::temp_directory_path() /
                                  ("engine-teardown-" + std::to_string(::getpid()) + ".sqlite3");
};

TEST_F(EngineTest, TeardownEndsEveryObjectWhileTheServicesServeAndDropsLateWork) {
    BuildLiveScene();
    {
        Engine engine;
        engine.Shutdown();
        engine.Shutdown();  // and once more from the destructor
    }
    EXPECT_EQ(Runtime::ObjectCount(), 0);
    EXPECT_EQ(Routines::RunningCount(), 0);
    // Every OnDisable before any OnDestroy; nothing queued for a next frame ran.
    EXPECT_EQ(calls, (std::vector<std::string>{"Kept.OnDisable", "Child.OnDisable", "Field.OnDisable",
                                               "Kept.OnDestroy", "Child.OnDestroy", "Field.OnDestroy"}));
    Runtime::Step(0.02f);
    EXPECT_EQ(calls.size(), 6u);

    // The store closed after the last save: reopened, it holds what the objects wrote.
    PlayerPrefs::Open(store.string());
    for (const char* name : {"Kept", "Child", "Field"})
        EXPECT_EQ(PlayerPrefs::GetString(name), "saved on the way out") << name;
}

TEST_F(EngineTest, TheServicesComeBackAfterATeardown) {
    BuildLiveScene();
    Engine().Shutdown();
    BuildLiveScene();
    PlatformSdk::WaitIdle();
    Runtime::Step(0.02f);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SDK continuation"), calls.end());
    EXPECT_EQ(Runtime::ObjectCount(), 3);
}

// The program's own end: main's engine goes, then every static. Under the sanitizer builds any use of
// a freed registry, a leak or a thread still running fails the child's exit.
TEST_F(EngineTest, TheProgramEndsCleanWithObjectsAliveAtTheEndOfMain) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            {
                Engine engine;
                BuildLiveScene();
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace engine
