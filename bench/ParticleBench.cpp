/*
 * Times a single engine frame over 500 particle systems of which the first 0, 10 or 100 are set to
 * play, so the results show what idle systems cost beside playing ones.
 */
#include <benchmark/benchmark.h>

#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/ParticleSystem.h"

using namespace engine;

namespace {

// Pooled effects mostly sit idle; a frame should cost only what is playing.
void BM_ParticleFrame(benchmark::State& state) {
    Runtime::Reset();
    int playing = static_cast<int>(state.range(0));
    for (int i = 0; i < 500; i++) {
        GameObject* object = GameObject::Create("Effect");
        // Inactive until configured, so activation already sees playOnAwake and the rates.
        object->SetActive(false);
        auto* system = object->AddComponent<ParticleSystem>();
        system->main.playOnAwake = i < playing;
        system->main.startLifetime = 1.0f;
        system->emission.rateOverTime = 50.0f;
        system->shape.shapeType = ParticleSystemShapeType::Sphere;
        object->SetActive(true);
    }
    // Sixty untimed frames make one second, the particle lifetime.
    Runtime::StepFrames(60, 1.0f / 60.0f);
    for (auto _ : state) Runtime::Step(1.0f / 60.0f);
    Runtime::Reset();
}
BENCHMARK(BM_ParticleFrame)->Arg(0)->Arg(10)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
