// SDK tasks: completed on any thread, continued on the main thread.
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/PlatformSdk.h"
#include "engine/Settings.h"
#include "engine/Task.h"

namespace engine {
namespace {

// The SDK, the runtime and the settings hold static state shared by the whole process, so they are
// reset on both sides of each test.
class TaskTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        PlatformSdk::ResetForTests();
        Runtime::Reset();
        Settings::Reset();
    }
};

TEST_F(TaskTest, ContinuationsRunOnTheMainThreadInTheNextFrame) {
    auto task = Task<int>::Create();
    std::vector<bool> onMain;
    task->ContinueOnMainThread([&](const Task<int>& done) {
        onMain.push_back(MainThread::IsMainThread());
        EXPECT_EQ(done.Result(), 7);
    });
    std::thread worker([task] { task->SetResult(7); });
    // Joining first proves that the result is already set while the continuation has still not
    // run. It also means the unlocked vector is read only after the worker has ended.
    worker.join();
    EXPECT_TRUE(onMain.empty());
    Runtime::Step(0.02f);
    EXPECT_EQ(onMain, std::vector<bool>{true});

    // A task already done still continues through the main thread.
    task->ContinueOnMainThread([&](const Task<int>&) { onMain.push_back(MainThread::IsMainThread()); });
    EXPECT_EQ(onMain.size(), 1u);
    Runtime::Step(0.02f);
    EXPECT_EQ(onMain.size(), 2u);
}

TEST_F(TaskTest, TheFirstOutcomeWins) {
    auto task = Task<int>::Create();
    task->SetCancelled();
    task->SetResult(3);
    // An empty error afterwards shows that the late failure left no trace, not even its message.
    task->SetFailed("late");
    EXPECT_TRUE(task->IsCancelled());
    EXPECT_TRUE(task->Error().empty());
}

class Waiter : public Behaviour {
public:
    bool finished = false;
    // The query is taken by value, so the coroutine keeps its own shared pointer while it is
    // suspended.
    Routine CRWait(std::shared_ptr<PlatformSdk::AccountQuery> query) {
        co_await Await(query);
        finished = true;
    }
};

TEST_F(TaskTest, ARoutineAwaitsAnSdkAnswer) {
    Settings::Set("sdk_account_query", "absent");
    Waiter* waiter = GameObject::Create("Waiter")->AddComponent<Waiter>();
    auto query = PlatformSdk::GetCurrentAccount();
    waiter->StartRoutine(waiter->CRWait(query));
    // The answer must be in before the frame is stepped, since that one step has to resume the
    // routine. "No account" counts as success with an empty value, not as a failure.
    PlatformSdk::WaitIdle();
    Runtime::Step(0.02f);
    EXPECT_TRUE(waiter->finished);
    ASSERT_TRUE(query->IsSucceeded());
    EXPECT_FALSE(query->Result().has_value());
}

}  // namespace
}  // namespace engine
