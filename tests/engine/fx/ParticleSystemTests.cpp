/*
 * Steps the engine's frame loop by hand and checks how many particles a system holds, where they
 * are and how old they are. Make builds each system with no speed, no steady emission and a long
 * lifetime, so a test switches on just what it needs. Frame count times frame length gives the
 * simulated time, from which the expected numbers follow. The runtime and the random generator are
 * shared global state, so the fixture resets the one and seeds the other before each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Time.h"

using namespace engine;

namespace {

class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        Random::InitState(7);
    }
    void TearDown() override { Runtime::Reset(); }

    // A still system that emits only what a test asks for, built on an inactive object the way a
    // template builds it; `configure` runs before activation.
    template <class Configure>
    ParticleSystem* Make(Configure configure, const std::string& name = "Effect",
                         GameObject* parent = nullptr) {
        GameObject* object = GameObject::Create(name, parent);
        // Activation starts a system whose playOnAwake is set, so the object stays inactive until
        // configure has run. Playback then begins with the test's values and not with the defaults
        // below.
        object->SetActive(false);
        auto* system = object->AddComponent<ParticleSystem>();
        // Long enough that no particle dies unless a test shortens it, so a count equals
        // everything emitted so far.
        system->main.startLifetime = 100.0f;
        system->main.startSpeed = 0.0f;
        system->emission.rateOverTime = 0.0f;
        configure(*system);
        object->SetActive(true);
        return system;
    }
};

// The simulated time is frames * delta, and expected is the total over all bursts fired in that
// time.
struct BurstCase {
    std::string label;
    float duration;
    bool looping;
    float burstTime;
    int frames;
    float delta;
    int expected;
};

void PrintTo(const BurstCase& c, std::ostream* out) {
    *out << c.label;
}

class ParticleBurstTest : public ParticleTest, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(ParticleBurstTest, BurstFiresOncePerCycle) {
    const BurstCase& c = GetParam();
    ParticleSystem* system = Make([&](ParticleSystem& s) {
        s.main.duration = c.duration;
        s.main.looping = c.looping;
        s.emission.AddBurst({c.burstTime, 30});
    });
    Runtime::StepFrames(c.frames, c.delta);
    EXPECT_EQ(system->ParticleCount(), c.expected);
}

// Each burst is 30 particles. SecondCycle runs 15 * 0.1 = 1.5 s of a 1 s cycle, so the burst at 0
// fires twice and gives 60. LateBurstNotYet stops at 0.4 s, short of the burst at 0.5, and
// LateBurstReached passes it at 0.6 s. LongFrameSpansCycles covers 0.25 s in a single frame with a
// 0.1 s cycle, so the cycle starts at 0, 0.1 and 0.2 all count and give 90.
INSTANTIATE_TEST_SUITE_P(Cases, ParticleBurstTest,
                         ::testing::Values(BurstCase{"FirstFrame", 1.0f, true, 0.0f, 1, 0.1f, 30},
                                           BurstCase{"WithinOneCycle", 1.0f, true, 0.0f, 9, 0.1f, 30},
                                           BurstCase{"SecondCycle", 1.0f, true, 0.0f, 15, 0.1f, 60},
                                           BurstCase{"NotLoopingOnlyOnce", 1.0f, false, 0.0f, 35, 0.1f, 30},
                                           BurstCase{"LateBurstNotYet", 1.0f, true, 0.5f, 4, 0.1f, 0},
                                           BurstCase{"LateBurstReached", 1.0f, true, 0.5f, 6, 0.1f, 30},
                                           BurstCase{"LongFrameSpansCycles", 0.1f, true, 0.0f, 1, 0.25f, 90}),
                         [](const ::testing::TestParamInfo<BurstCase>& info) { return info.param.label; });

struct RateCase {
    std::string label;
    float rate;
    int frames;
    float delta;
    int expected;
};

void PrintTo(const RateCase& c, std::ostream* out) {
    *out << c.label;
}

class ParticleRateTest : public ParticleTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(ParticleRateTest, RateOverTimeCountsAfterFrames) {
    const RateCase& c = GetParam();
    ParticleSystem* system = Make([&](ParticleSystem& s) { s.emission.rateOverTime = c.rate; });
    Runtime::StepFrames(c.frames, c.delta);
    EXPECT_EQ(system->ParticleCount(), c.expected);
}

// The fraction of a particle left over in one frame has to carry into the next.
// FractionalRateAccumulates earns 7.5 * 0.1 = 0.75 per frame, and 40 frames make 30; rounding each
// frame on its own would give 0 or 40. FixedStepFrames earns 0.5 per frame, so 20 frames make 10.
// A negative rate counts as zero and must not build up a debt.
INSTANTIATE_TEST_SUITE_P(Cases, ParticleRateTest,
                         ::testing::Values(RateCase{"TenPerSecondForOneSecond", 10.0f, 10, 0.1f, 10},
                                           RateCase{"FractionalRateAccumulates", 7.5f, 40, 0.1f, 30},
                                           RateCase{"FixedStepFrames", 25.0f, 20, 0.02f, 10},
                                           RateCase{"AcrossCycleEnds", 10.0f, 120, 0.05f, 60},
                                           RateCase{"NegativeRateEmitsNothing", -5.0f, 10, 0.1f, 0}),
                         [](const ::testing::TestParamInfo<RateCase>& info) { return info.param.label; });

// Each case fills in both radius and boxSize although its shape uses just one of them, so a mix-up
// shows: the box has a radius of 9, far beyond its reach.
struct ShapeCase {
    std::string label;
    ParticleSystemShapeType type;
    float radius;
    glm::vec3 boxSize;
    glm::vec3 bound;  // largest |x|, |y|, |z| of a start position
    float reach;      // farthest a start position can be from the centre
};

void PrintTo(const ShapeCase& c, std::ostream* out) {
    *out << c.label;
}

class ParticleShapeTest : public ParticleTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ParticleShapeTest, StartPositionsStayInsideTheShape) {
    const ShapeCase& c = GetParam();
    ParticleSystem* system = Make([&](ParticleSystem& s) {
        s.shape.shapeType = c.type;
        s.shape.radius = c.radius;
        s.shape.scale = c.boxSize;
        s.emission.AddBurst({0.0f, 300});
    });
    // One step fires the burst, and with a start speed of zero the particles are still where they
    // were emitted.
    Runtime::Step(0.02f);
    ASSERT_EQ(system->ParticleCount(), 300);
    float farthest = 0.0f;
    for (const Particle& particle : system->Particles()) {
        glm::vec3 p = particle.position;
        // The small margin allows for float rounding at the very edge of the shape.
        ASSERT_LE(std::abs(p.x), c.bound.x + 1e-5f);
        ASSERT_LE(std::abs(p.y), c.bound.y + 1e-5f);
        ASSERT_LE(std::abs(p.z), c.bound.z + 1e-5f);
        ASSERT_LE(glm::length(p), c.reach + 1e-5f);
        farthest = std::max(farthest, glm::length(p));
    }
    // The particles spread over the shape rather than piling up at its centre.
    EXPECT_GT(farthest, 0.8f * c.reach);
}

// A box reaches half its size along each axis, so {2, 4, 6} gives bounds {1, 2, 3} and a corner
// distance of sqrt(1 + 4 + 9), about 3.74. The cone emits from its flat base disc, hence the bound
// of 0 on z.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParticleShapeTest,
    ::testing::Values(
        ShapeCase{"Sphere", ParticleSystemShapeType::Sphere, 3.0f, {1, 1, 1}, {3, 3, 3}, 3.0f},
        ShapeCase{"ConeBaseDisc", ParticleSystemShapeType::Cone, 1.5f, {1, 1, 1}, {1.5f, 1.5f, 0}, 1.5f},
        ShapeCase{"Box", ParticleSystemShapeType::Box, 9.0f, {2, 4, 6}, {1, 2, 3}, std::sqrt(14.0f)}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.label; });

TEST_F(ParticleTest, StopLetsLiveParticlesDie) {
    ParticleSystem* system = Make([](ParticleSystem& s) {
        s.main.startLifetime = 1.0f;
        s.emission.rateOverTime = 10.0f;
    });
    Runtime::StepFrames(5, 0.1f);
    // A rate of 10 at 0.1 s per frame is one particle per frame.
    ASSERT_EQ(system->ParticleCount(), 5);
    system->Stop();
    EXPECT_FALSE(system->IsEmitting());
    // After Stop() a system no longer counts as playing even while particles live on; IsAlive is
    // what tells that some remain.
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_TRUE(system->IsAlive());
    // The oldest was 0.4 s old at the stop; after 0.7 s more it is gone, the youngest is not.
    Runtime::StepFrames(7, 0.1f);
    // The ages are now about 0.7 to 1.1 s against a lifetime of 1 s. The second oldest sits right
    // on the limit, where rounding decides, so the test asks for a range and not an exact count.
    EXPECT_GT(system->ParticleCount(), 0);
    EXPECT_LT(system->ParticleCount(), 5);
    // The youngest reaches about 1.1 s, so all have outlived their lifetime.
    Runtime::StepFrames(4, 0.1f);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_FALSE(system->IsAlive());
}

TEST_F(ParticleTest, NonLoopingCycleEndsThenSystemStops) {
    ParticleSystem* system = Make([](ParticleSystem& s) {
        s.main.duration = 0.5f;
        s.main.looping = false;
        s.main.startLifetime = 1.0f;
        s.emission.AddBurst({0.0f, 4});
    });
    Runtime::StepFrames(6, 0.1f);
    EXPECT_FALSE(system->IsEmitting());
    // Unlike after Stop(), a cycle that ran out by itself leaves the system playing until its last
    // particle dies. At 0.6 s the 0.5 s cycle is over, but the particles are just 0.5 s old.
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_EQ(system->ParticleCount(), 4);
    Runtime::StepFrames(6, 0.1f);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_FALSE(system->IsAlive());
}

TEST_F(ParticleTest, TimeScaleZeroFreezesParticles) {
    ParticleSystem* system = Make([](ParticleSystem& s) {
        s.main.startSpeed = 2.0f;
        s.main.gravityModifier = 1.0f;
        s.main.startLifetime = 1.0f;
        s.emission.rateOverTime = 20.0f;
    });
    Runtime::StepFrames(5, 0.02f);
    // A copy, so that later frames can't change what is compared against. At 20 * 0.02 = 0.4
    // particles per frame, five frames leave two.
    std::vector<Particle> before = system->Particles();
    ASSERT_FALSE(before.empty());
    Time::SetTimeScale(0.0f);
    // This would be 4 s at normal speed, four times the lifetime, so any leak of time would age or
    // remove the particles.
    Runtime::StepFrames(200, 0.02f);
    ASSERT_EQ(system->ParticleCount(), static_cast<int>(before.size()));
    for (std::size_t i = 0; i < before.size(); i++) {
        EXPECT_EQ(system->Particles()[i].position, before[i].position);
        EXPECT_EQ(system->Particles()[i].age, before[i].age);
    }
    Time::SetTimeScale(1.0f);
    Runtime::Step(0.02f);
    EXPECT_GT(system->Particles()[0].age, before[0].age);
}

TEST_F(ParticleTest, ParticlesMoveAndFall) {
    ParticleSystem* system = Make([](ParticleSystem& s) {
        s.shape.shapeType = ParticleSystemShapeType::Box;
        // A box of no size emits exactly at its centre and, as the check on z below expects, sends
        // the particle along z.
        s.shape.scale = glm::vec3(0.0f);
        s.main.startSpeed = 4.0f;
        s.main.gravityModifier = 1.0f;
        s.emission.AddBurst({0.0f, 1});
    });
    Runtime::StepFrames(11, 0.1f);  // emitted in the first frame, then 1 s of flight
    ASSERT_EQ(system->ParticleCount(), 1);
    const Particle& particle = system->Particles()[0];
    // One second of flight at 9.81 per second squared; the frame that emits the particle adds no
    // age, so 11 frames make 1 s.
    EXPECT_NEAR(particle.velocity.y, -9.81f, 1e-3f);
    EXPECT_NEAR(particle.velocity.z, 4.0f, 1e-4f);
    EXPECT_NEAR(particle.age, 1.0f, 1e-4f);
}

TEST_F(ParticleTest, StartValuesReachEachParticle) {
    ParticleSystem* system = Make([](ParticleSystem& s) {
        // With this flag set the three sizes apply per axis, which the different z value makes
        // visible.
        s.main.startSize3D = true;
        s.main.startSizeX = 5.0f;
        s.main.startSizeY = 5.0f;
        s.main.startSizeZ = 15.0f;
        s.main.startColor = glm::vec4(1, 0.5f, 0, 1);
        s.main.startLifetime = 2.5f;
        s.emission.AddBurst({0.0f, 3});
    });
    Runtime::Step(0.02f);
    ASSERT_EQ(system->ParticleCount(), 3);
    for (const Particle& particle : system->Particles()) {
        EXPECT_EQ(particle.size, glm::vec3(5, 5, 15));
        EXPECT_EQ(particle.color, glm::vec4(1, 0.5f, 0, 1));
        EXPECT_FLOAT_EQ(particle.lifetime, 2.5f);
    }
}

TEST_F(ParticleTest, BurstCountIsNeverNegative) {
    ParticleSystem* system = Make([](ParticleSystem& s) { s.emission.AddBurst({0.0f, 30}); });
    ParticleBurst burst = system->emission.GetBurst(0);
    // GetBurst hands back a copy, so the change takes effect through SetBurst, which raises the
    // count to zero.
    burst.count = -5;
    system->emission.SetBurst(0, burst);
    EXPECT_EQ(system->emission.GetBurst(0).count, 0);
    system->emission.AddBurst({-1.0f, -3});
    EXPECT_EQ(system->emission.GetBurst(1).count, 0);
    EXPECT_FLOAT_EQ(system->emission.GetBurst(1).time, 0.0f);
    // The capture starts after the clamped values went in, so the two warnings belong to the two
    // bad indexes below. Writing past the end adds no entry, and reading at -1 yields an empty
    // burst.
    LogCapture log;
    system->emission.SetBurst(5, {0.0f, 10});
    EXPECT_EQ(system->emission.GetBurst(-1).count, 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_EQ(system->emission.BurstCount(), 2);
}

TEST_F(ParticleTest, MaxParticlesCapsEmission) {
    ParticleSystem* system = Make([](ParticleSystem& s) {
        s.main.maxParticles = 50;
        s.emission.AddBurst({0.0f, 1000000});
    });
    Runtime::Step(0.02f);
    EXPECT_EQ(system->ParticleCount(), 50);
}

TEST_F(ParticleTest, PlayWhilePlayingKeepsTheCycleButStopThenPlayRestarts) {
    ParticleSystem* system = Make([](ParticleSystem& s) { s.emission.AddBurst({0.0f, 10}); });
    Runtime::Step(0.1f);
    system->Play();
    Runtime::Step(0.1f);
    // Had Play() restarted the cycle, the burst at time 0 would have fired again and made 20.
    EXPECT_EQ(system->ParticleCount(), 10);
    system->Stop();
    system->Play();
    Runtime::Step(0.1f);
    // The restarted cycle adds its ten to the ten that Stop() left alive.
    EXPECT_EQ(system->ParticleCount(), 20);
}

TEST_F(ParticleTest, PlayWithChildrenReachesTheWholeTree) {
    // Without this each system would start on activation, and the checks could not tell what
    // Play() had reached.
    auto quiet = [](ParticleSystem& s) { s.main.playOnAwake = false; };
    ParticleSystem* root = Make(quiet, "Explosion");
    ParticleSystem* child = Make(quiet, "Sparks", &root->Owner());
    ParticleSystem* grandchild = Make(quiet, "Smoke", &child->Owner());
    ParticleSystem* hidden = Make(quiet, "Hidden", &root->Owner());
    hidden->Owner().SetActive(false);
    ASSERT_FALSE(root->IsPlaying());

    root->Play(ParticleSystem::Reach::SelfOnly);
    EXPECT_TRUE(root->IsPlaying());
    EXPECT_FALSE(child->IsPlaying());
    root->Stop();
    root->Play(ParticleSystem::Reach::WithChildren);
    EXPECT_TRUE(child->IsPlaying());
    EXPECT_TRUE(grandchild->IsPlaying());
    EXPECT_FALSE(hidden->IsPlaying());
    root->Stop(ParticleSystem::Reach::WithChildren);
    EXPECT_FALSE(grandchild->IsEmitting());
}

TEST_F(ParticleTest, ActivationPlaysOnAwakeAndDeactivationClears) {
    ParticleSystem* system = Make([](ParticleSystem& s) { s.emission.AddBurst({0.0f, 5}); });
    EXPECT_TRUE(system->IsPlaying());
    Runtime::Step(0.1f);
    ASSERT_EQ(system->ParticleCount(), 5);
    system->Owner().SetActive(false);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_FALSE(system->IsAlive());
    system->Play();  // an inactive system does not play
    EXPECT_FALSE(system->IsPlaying());
    system->Owner().SetActive(true);
    Runtime::Step(0.1f);
    // Reactivation begins a new cycle, so the burst fires again; five and not ten, because
    // deactivation had removed the first ones.
    EXPECT_EQ(system->ParticleCount(), 5);

    ParticleSystem* quiet = Make([](ParticleSystem& s) { s.main.playOnAwake = false; });
    EXPECT_FALSE(quiet->IsPlaying());
}

TEST_F(ParticleTest, WorldSpaceParticlesStayWhereTheyWereEmitted) {
    auto setup = [](ParticleSystemSimulationSpace space) {
        return [space](ParticleSystem& s) {
            s.main.simulationSpace = space;
            s.shape.shapeType = ParticleSystemShapeType::Box;
            s.shape.scale = glm::vec3(0.0f);
            s.emission.AddBurst({0.0f, 1});
        };
    };
    ParticleSystem* world = Make(setup(ParticleSystemSimulationSpace::World), "World");
    ParticleSystem* local = Make(setup(ParticleSystemSimulationSpace::Local), "Local");
    // Both objects move before the first step, so the burst at time 0 is emitted from (1, 2, 3)
    // and not from the origin.
    world->GetTransform().SetPosition({1, 2, 3});
    local->GetTransform().SetPosition({1, 2, 3});
    Runtime::Step(0.02f);
    world->GetTransform().SetPosition({10, 0, 0});
    local->GetTransform().SetPosition({10, 0, 0});
    EXPECT_EQ(world->WorldPosition(world->Particles()[0]), glm::vec3(1, 2, 3));
    // A local particle is stored relative to its object and follows the later move, while a world
    // one keeps the place it was given.
    EXPECT_EQ(local->WorldPosition(local->Particles()[0]), glm::vec3(10, 0, 0));
}

TEST_F(ParticleTest, SameSeedGivesSameParticles) {
    auto run = [this] {
        // Both runs start from an empty runtime and the same seed, so they draw the same random
        // numbers in the same order.
        Runtime::Reset();
        Random::InitState(99);
        ParticleSystem* system = Make([](ParticleSystem& s) {
            s.shape.shapeType = ParticleSystemShapeType::Sphere;
            s.main.startSpeed = 3.0f;
            s.emission.rateOverTime = 50.0f;
        });
        Runtime::StepFrames(20, 0.02f);
        std::vector<glm::vec3> positions;
        // Positions are copied out because the next run resets the runtime that owns this system.
        for (const Particle& particle : system->Particles()) positions.push_back(particle.position);
        return positions;
    };
    std::vector<glm::vec3> first = run();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, run());
}

}  // namespace
