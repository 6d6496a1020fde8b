/*
 * Tests coroutines started on a component: when each one resumes, in what order, and what stops
 * it. The routines append to a vector they hold by reference, the test advances time with
 * Runtime::Step or StepFrames, and the entries are then compared with the expected sequence.
 * StartRoutine runs a routine up to its first wait; after that it moves on during steps. A routine
 * ends by finishing, by StopRoutine or StopAllRoutines, when its object is switched off, or with a
 * reset.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/Time.h"

using namespace engine;

namespace {

class Host : public Behaviour {};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        object = GameObject::Create("Host");
        host = object->AddComponent<Host>();
    }
    // Waiting routines refer to log, so the reset ends them here, before the fixture's members are
    // destroyed.
    void TearDown() override { Runtime::Reset(); }
    GameObject* object = nullptr;
    Host* host = nullptr;
    std::vector<std::string> log;
};

// The label is taken by value so that the routine's frame keeps its own copy; a reference to the
// caller's temporary would dangle after the first wait. The log must outlive the routine.
Routine Steps(std::vector<std::string>& log, std::string label, float wait) {
    log.push_back(label + "0");
    co_await WaitForSeconds(wait);
    log.push_back(label + "1");
    co_await NextFrame();
    log.push_back(label + "2");
}

TEST_F(RoutineTest, FirstStepRunsInsideStart) {
    host->StartRoutine(Steps(log, "a", 0.1f));
    EXPECT_EQ(log, (std::vector<std::string>{"a0"}));
}

struct WaitCase {
    const char* name;
    float wait;
    float timeScale;
    int framesToResume;  // at 0.02 s a frame; -1 = never within 100 frames
};

void PrintTo(const WaitCase& c, std::ostream* out) {
    *out << c.name;
}

class RoutineWaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTest, ResumesAfterScaledTime) {
    const WaitCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    host->StartRoutine(Steps(log, "a", c.wait));
    int frames = 0;
    // The log holds a0 from the start, so a second entry marks the resume. At half speed a 0.02 s
    // frame adds 0.01 s of scaled time, and 0.1 s takes 10 frames; the limit of 100 ends the
    // paused case, reported as -1.
    while (log.size() < 2 && frames < 100) {
        Runtime::Step(0.02f);
        frames++;
    }
    EXPECT_EQ(log.size() < 2 ? -1 : frames, c.framesToResume);
}

INSTANTIATE_TEST_SUITE_P(Waits, RoutineWaitTest,
                         ::testing::Values(WaitCase{"zeroResumesNextFrame", 0.0f, 1.0f, 1},
                                           WaitCase{"tenthOfSecond", 0.1f, 1.0f, 5},
                                           WaitCase{"halfSpeed", 0.1f, 0.5f, 10},
                                           WaitCase{"pausedNeverResumes", 0.1f, 0.0f, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A scale below 0 would run the scaled clock backwards and undo waits already counted.
TEST_F(RoutineTest, NegativeTimeScaleHoldsScaledTime) {
    Runtime::StepFrames(3, 0.02f);
    const double before = Time::ScaledTime();
    Time::SetTimeScale(-2.0f);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    Runtime::StepFrames(3, 0.02f);
    EXPECT_EQ(Time::ScaledTime(), before);
    EXPECT_GT(Time::UnscaledTime(), before);
}

TEST_F(RoutineTest, NextFrameRunsEvenWhenPaused) {
    Time::SetTimeScale(0);
    // The lambda captures nothing and gets log as an argument: captures live in the lambda object,
    // a temporary gone after this statement, while parameters are kept in the routine's frame.
    host->StartRoutine([](std::vector<std::string>& log) -> Routine {
        co_await NextFrame();
        log.push_back("resumed");
    }(log));
    Runtime::Step(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"resumed"}));
}

TEST_F(RoutineTest, DeactivatingStopsRoutinesAlsoThroughAncestor) {
    GameObject* parent = GameObject::Create("Parent");
    object->GetTransform().SetParent(&parent->GetTransform());
    host->StartRoutine(Steps(log, "a", 0.0f));
    // The host's object stays active itself; only the parent above it goes off. Switching back on
    // does not revive the routine, so a0 stays the only entry.
    parent->SetActive(false);
    parent->SetActive(true);
    Runtime::StepFrames(5, 0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"a0"}));
    EXPECT_EQ(Routines::RunningCount(), 0);
}

TEST_F(RoutineTest, NoStartOnInactiveObject) {
    object->SetActive(false);
    RoutineId id = host->StartRoutine(Steps(log, "a", 0.0f));
    // The refused start returns an empty id, and the empty log shows that calling Steps alone runs
    // none of its body.
    EXPECT_FALSE(id);
    EXPECT_TRUE(log.empty());
}

TEST_F(RoutineTest, DueRoutinesResumeInDueTimeThenStartOrder) {
    host->StartRoutine(Steps(log, "late", 0.06f));
    host->StartRoutine(Steps(log, "early", 0.04f));
    host->StartRoutine(Steps(log, "tie", 0.06f));
    log.clear();
    // One long frame makes all three due at once.
    Runtime::Step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"early1", "late1", "tie1"}));
}

// Many at once, on both clocks, most of them stopped first: untimed waits run first, then timed
// ones by due time whichever clock they wait on, equal times in start order.
TEST_F(RoutineTest, ManyDueAtOnceRunInDueTimeThenStartOrderAndStoppedOnesNever) {
    auto wake = [](std::vector<int>& ran, int index, int kind, float seconds) -> Routine {
        if (kind == 0)
            co_await NextFrame();
        else if (kind == 1)
            co_await WaitForSeconds(seconds);
        else
            co_await WaitForSecondsRealtime(seconds);
        ran.push_back(index);
    };
    std::vector<int> ran;
    std::vector<std::pair<double, int>> expected;  // due time (-1: untimed), start index
    for (int i = 0; i < 300; i++) {
        int kind = i % 3;
        // Waits range from 0 to 0.08 s, all inside the single 0.1 s step, and are scattered over
        // the start order: i = 4 waits 0.02 * (28 % 5) = 0.06 s on the scaled clock.
        float seconds = 0.02f * static_cast<float>((i * 7) % 5);
        RoutineId id = host->StartRoutine(wake(ran, i, kind, seconds));
        if (i % 4 != 0)
            host->StopRoutine(id);
        else
            expected.push_back({kind == 0 ? -1.0 : static_cast<double>(seconds), i});
    }
    // Entries were added in start order, so a stable sort by time alone keeps that order among
    // equals; -1 puts the untimed ones in front.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> order;
    for (const auto& [due, index] : expected) order.push_back(index);
    Runtime::Step(0.1f);
    EXPECT_EQ(ran, order);
    EXPECT_EQ(Routines::RunningCount(), 0);
}

// Routines woken by their times queue for the next frame in due order, not start order, and some
// start meanwhile: the frame list still asks their conditions in start order, whether they queued
// in a few ordered runs or in many.
TEST_F(RoutineTest, FrameWaitsQueuedOutOfStartOrderAreAskedInStartOrder) {
    // Four due times wake the routines as 0, 4, 8 and so on, then 1, 5, 9: four ordered runs of
    // 30. Sixty due times give 0, 60, 13, 73 and on: sixty runs of two.
    for (int dueTimes : {4, 60}) {
        std::vector<int> asked;
        auto wake = [](std::vector<int>& asked, int index, float seconds) -> Routine {
            co_await WaitForSeconds(seconds);
            co_await WaitUntil([&asked, index] {
                asked.push_back(index);
                return true;
            });
        };
        const int count = 120;
        for (int i = 0; i < count; i++)
            host->StartRoutine(wake(asked, i, 0.001f * static_cast<float>((i * 37) % dueTimes)));
        Runtime::Step(0.1f);  // all due at once: they queue for the next frame by due time
        // Starts after the long step, so its zero wait ends in the next frame and its condition is
        // asked in the one after; hence two frames below.
        host->StartRoutine(wake(asked, count, 0.0f));
        Runtime::StepFrames(2, 0.02f);
        std::vector<int> expected(count);
        for (int i = 0; i < count; i++) expected[static_cast<std::size_t>(i)] = i;
        expected.push_back(count);  // its time came a frame later
        EXPECT_EQ(asked, expected) << dueTimes << " due times";
        EXPECT_EQ(Routines::RunningCount(), 0);
    }
}

enum class WaitKind { NextFrame, Seconds, SecondsRealtime, Until, FixedUpdate };

// Timed waits last 0.02 s, one frame of the test below, so that two routines started together come
// due in the same step whatever the kind. FixedUpdate leaves the switch and is served by the last
// return.
detail::WaitAwaiter WaitFor(WaitKind kind) {
    switch (kind) {
        case WaitKind::NextFrame:
            return NextFrame();
        case WaitKind::Seconds:
            return WaitForSeconds(0.02f);
        case WaitKind::SecondsRealtime:
            return WaitForSecondsRealtime(0.02f);
        case WaitKind::Until:
            return WaitUntil([] { return true; });
        case WaitKind::FixedUpdate:
            break;
    }
    return WaitForFixedUpdate();
}

Routine Waits(WaitKind kind, std::vector<std::string>& log, std::string label) {
    log.push_back(label + "0");
    co_await WaitFor(kind);
    log.push_back(label + "1");
}

// The first routine due stops the second, due in the same phase, and starts a third in its place.
Routine StopsTheNext(WaitKind kind, std::vector<std::string>& log, Host* host, const RoutineId& next) {
    co_await WaitFor(kind);
    log.push_back("a");
    // next is a reference because its id does not exist yet when this routine starts; the test
    // assigns it afterwards, and it is read here on resuming.
    host->StopRoutine(next);
    host->StartRoutine(Waits(kind, log, "c"));
}

class RoutineStopWhileDueTest : public RoutineTest, public ::testing::WithParamInterface<WaitKind> {};

TEST_P(RoutineStopWhileDueTest, AStoppedDueRoutineDoesNotRunAndItsSuccessorWaitsItsTurn) {
    RoutineId next;
    host->StartRoutine(StopsTheNext(GetParam(), log, host, next));
    next = host->StartRoutine(Waits(GetParam(), log, "b"));
    Runtime::Step(0.02f);
    // b1 is absent since b was stopped while already due. c0 appears because a start runs the
    // first part at once, but c1 has to wait for a later step.
    EXPECT_EQ(log, (std::vector<std::string>{"b0", "a", "c0"}));
    Runtime::StepFrames(3, 0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"b0", "a", "c0", "c1"}));
    EXPECT_EQ(Routines::RunningCount(), 0);
}

std::string WaitName(const ::testing::TestParamInfo<WaitKind>& info) {
    // Indexed by the enum's value, so the names must keep the order of WaitKind.
    const char* names[] = {"NextFrame", "Seconds", "SecondsRealtime", "Until", "FixedUpdate"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Waits, RoutineStopWhileDueTest,
                         ::testing::Values(WaitKind::NextFrame, WaitKind::Seconds, WaitKind::SecondsRealtime,
                                           WaitKind::Until, WaitKind::FixedUpdate),
                         WaitName);

// A wait's due time is on its clock: a scale change while waiting stretches a scaled wait and
// leaves a real-time one alone.
TEST_F(RoutineTest, ScaledWaitsFollowTimeScaleChangesWhileWaiting) {
    auto wake = [](std::vector<std::string>& log, bool realtime) -> Routine {
        if (realtime)
            co_await WaitForSecondsRealtime(0.1f);
        else
            co_await WaitForSeconds(0.1f);
        log.push_back((realtime ? "real" : "scaled") + std::to_string(Time::FrameCount()));
    };
    host->StartRoutine(wake(log, false));
    host->StartRoutine(wake(log, true));
    Runtime::StepFrames(2, 0.02f);  // 0.04 s of the 0.1
    Time::SetTimeScale(0);
    Runtime::StepFrames(10, 0.02f);
    // The real-time wait is over in frame 5 (5 * 0.02 = 0.1 s) although scaled time stands still.
    EXPECT_EQ(log, (std::vector<std::string>{"real5"}));
    Time::SetTimeScale(0.5f);  // 0.06 s left at 0.01 s a frame
    Runtime::StepFrames(10, 0.02f);
    // 2 frames before the pause, 10 during it, then 0.06 / 0.01 = 6 more: frame 18.
    EXPECT_EQ(log, (std::vector<std::string>{"real5", "scaled18"}));
}

TEST_F(RoutineTest, StopAllAndStopOne) {
    RoutineId first = host->StartRoutine(Steps(log, "a", 0.0f));
    host->StartRoutine(Steps(log, "b", 0.0f));
    host->StopRoutine(first);
    Runtime::Step(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0", "b1"}));
    host->StopAllRoutines();
    Runtime::Step(0.02f);
    EXPECT_EQ(log.size(), 3u);
}

// An ended routine's slot serves the next one; the old id must not stop its successor.
TEST_F(RoutineTest, AnEndedRoutinesIdNeverStopsALaterOne) {
    RoutineId ended = host->StartRoutine(Steps(log, "a", 0.0f));
    Runtime::StepFrames(3, 0.02f);
    ASSERT_EQ(log.back(), "a2");
    RoutineId later = host->StartRoutine(Steps(log, "b", 0.0f));
    EXPECT_NE(later, ended);
    // The ended id has to be ignored even if b now uses the same slot; otherwise b1 and b2 would
    // be lost.
    host->StopRoutine(ended);
    Runtime::StepFrames(2, 0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "a1", "a2", "b0", "b1", "b2"}));
    Runtime::Reset();
    EXPECT_EQ(Routines::RunningCount(), 0);
}

TEST_F(RoutineTest, NestedRoutineContinuesTheParent) {
    auto child = [](std::vector<std::string>& log) -> Routine {
        log.push_back("child0");
        co_await NextFrame();
        log.push_back("child1");
    };
    auto parent = [&child](std::vector<std::string>& log) -> Routine {
        log.push_back("parent0");
        co_await child(log);
        log.push_back("parent1");
        co_await child(log);
        log.push_back("parent2");
    };
    host->StartRoutine(parent(log));
    // Each child waits one frame, so two frames are the least. Three would not be enough if each
    // return to the parent cost a frame of its own.
    Runtime::StepFrames(3, 0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"parent0", "child0", "child1", "parent1", "child0", "child1",
                                             "parent2"}));
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnObjectEndsCleanly) {
    host->StartRoutine([](GameObject* self, std::vector<std::string>& log) -> Routine {
        co_await WaitForSeconds(0.02f);
        // Stops this very routine while it is running. It still carries on to its next wait, so
        // "after" is logged, and is not resumed from there; its frame must not be freed under the
        // running code.
        self->SetActive(false);
        log.push_back("after");
        co_await NextFrame();
        log.push_back("never");
    }(object, log));
    Runtime::StepFrames(4, 0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"after"}));
}

TEST_F(RoutineTest, WaitForFixedUpdateResumesAfterAStep) {
    host->StartRoutine([](std::vector<std::string>& log) -> Routine {
        co_await WaitForFixedUpdate();
        log.push_back(Time::InFixedStep() ? "fixed" : "frame");
    }(log));
    Runtime::Step(0.02f);
    // The entry must be "fixed": the resume happens while the fixed step is still marked as
    // running.
    EXPECT_EQ(log, (std::vector<std::string>{"fixed"}));
}

}  // namespace
