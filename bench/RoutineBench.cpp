#include <benchmark/benchmark.h>

#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/Time.h"

using namespace engine;

namespace {

class Host : public Behaviour {};

constexpr float FrameSeconds = 1.0f / 60.0f;

Routine Every(float offset, float period, long long& resumes) {
    co_await WaitForSeconds(offset);
    while (true) {
        resumes++;
        co_await WaitForSeconds(period);
    }
}

Routine EveryFrame(long long& resumes) {
    while (true) {
        resumes++;
        co_await NextFrame();
    }
}

// Most routines sit out long waits (cooldowns, delayed effects); a frame should cost what wakes.
// range(0) routines wait; about range(1) of them wake each frame.
void BM_RoutinesWaiting(benchmark::State& state) {
    Runtime::Reset();
    Time::SetTimeScale(1);
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    const int count = static_cast<int>(state.range(0));
    const int framesPerWake = count / static_cast<int>(state.range(1));
    const float period = static_cast<float>(framesPerWake) * FrameSeconds;
    long long resumes = 0;
    for (int i = 0; i < count; i++)
        host->StartRoutine(Every(static_cast<float>(i % framesPerWake) * FrameSeconds, period, resumes));
    Runtime::StepFrames(framesPerWake, FrameSeconds);
    resumes = 0;
    for (auto _ : state) Runtime::Step(FrameSeconds);
    state.counters["resumes/frame"] = benchmark::Counter(static_cast<double>(resumes) / state.iterations());
    Runtime::Reset();
}
BENCHMARK(BM_RoutinesWaiting)->Args({1000, 10})->Args({10000, 10})->Args({10000, 1000});

// Every routine wakes every frame: the queue must cost no more than a scan would.
void BM_RoutinesEveryFrame(benchmark::State& state) {
    Runtime::Reset();
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    long long resumes = 0;
    for (int i = 0; i < state.range(0); i++) host->StartRoutine(EveryFrame(resumes));
    Runtime::Step(FrameSeconds);
    for (auto _ : state) Runtime::Step(FrameSeconds);
    Runtime::Reset();
}
BENCHMARK(BM_RoutinesEveryFrame)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
