/*
 * Emits, ages and removes particles on the CPU. Playing puts a system in the simulation's frame
 * list, which steps it once per late frame and drops it when it is stopped with no particles left.
 * Each step ages the live particles first, then emits for the time passed, then settles the state,
 * so new particles start at age zero. A system that is done emitting becomes Stopped only when its
 * last particle is gone. The list holds plain pointers, so a system has to leave it before it is
 * destroyed.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "detail/EngineState.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace engine {

// Only systems that are playing or still show particles are in the list, so idle ones cost nothing.
class ParticleSimulation : public EngineSystem {
public:
    static ParticleSimulation& Instance() {
        return detail::StateOf<ParticleSimulation>(detail::Module::Particles);
    }

    ~ParticleSimulation() override {
        ParticleSimulation::OnReset();
        Runtime::RemoveSystem(this);
    }

    void Add(ParticleSystem* system) {
        // The flag saves a search of the list and keeps a system from being listed, and so
        // stepped, twice.
        if (system->simulated) return;
        system->simulated = true;
        systems.push_back(system);
    }

    void Remove(ParticleSystem* system) {
        if (!system->simulated) return;
        system->simulated = false;
        std::erase(systems, system);
    }

    void OnLateFrame() override {
        float seconds = Time::DeltaTime();
        // Simulate must not add to or remove from the list, which would invalidate this loop; idle
        // systems are therefore taken out afterwards.
        for (ParticleSystem* system : systems) system->Simulate(seconds);
        std::erase_if(systems, [](ParticleSystem* system) {
            bool idle = system->state == ParticleSystem::State::Stopped && system->particles.empty();
            // The flag has to drop along with the entry, or the next Play would find it set and
            // the system would not be stepped again.
            if (idle) system->simulated = false;
            return idle;
        });
    }

    void OnReset() override {
        for (ParticleSystem* system : systems) system->simulated = false;
        systems.clear();
    }

private:
    friend class detail::EngineState;
    ParticleSimulation() { Runtime::AddSystem(this); }
    std::vector<ParticleSystem*> systems;
};

namespace {

constexpr float gravity = 9.81f;
constexpr double minimumDuration = 0.05;
// Bounds the work of one very long step: at the minimum duration, 1000 cycles cover 50 seconds,
// and time beyond that is dropped.
constexpr int maximumCyclesPerStep = 1000;

ParticleBurst Limited(ParticleBurst burst) {
    burst.time = std::max(0.0f, burst.time);
    burst.count = std::max(0, burst.count);
    return burst;
}

}  // namespace

ParticleBurst ParticleEmissionModule::GetBurst(int index) const {
    if (index < 0 || index >= BurstCount()) {
        Debug::LogWarning("Particle emission has no burst " + std::to_string(index));
        return ParticleBurst{0.0f, 0};
    }
    return bursts[static_cast<std::size_t>(index)];
}

void ParticleEmissionModule::SetBurst(int index, ParticleBurst burst) {
    if (index < 0 || index >= BurstCount()) {
        Debug::LogWarning("Particle emission has no burst " + std::to_string(index) + " to set");
        return;
    }
    bursts[static_cast<std::size_t>(index)] = Limited(burst);
}

void ParticleEmissionModule::SetBursts(std::vector<ParticleBurst> list) {
    bursts.clear();
    for (const ParticleBurst& burst : list) bursts.push_back(Limited(burst));
}

void ParticleEmissionModule::AddBurst(ParticleBurst burst) {
    bursts.push_back(Limited(burst));
}

ParticleSystem::ParticleSystem() {
    ParticleSimulation::Instance();
}

ParticleSystem::~ParticleSystem() {
    ParticleSimulation::Instance().Remove(this);
}

template <class Action>
void ParticleSystem::ForEachSystem(Reach reach, Action action) {
    if (reach == Reach::SelfOnly) {
        action(*this);
        return;
    }
    std::vector<ParticleSystem*> systems;
    Owner().GetComponentsInChildren<ParticleSystem>(systems, true);
    for (ParticleSystem* system : systems) action(*system);
}

void ParticleSystem::Play(Reach reach) {
    ForEachSystem(reach, [](ParticleSystem& system) { system.PlaySelf(); });
}

void ParticleSystem::Stop(Reach reach) {
    ForEachSystem(reach, [](ParticleSystem& system) { system.StopSelf(); });
}

void ParticleSystem::Clear(Reach reach) {
    ForEachSystem(reach, [](ParticleSystem& system) { system.ClearSelf(); });
}

bool ParticleSystem::IsAlive(Reach reach) const {
    if (reach == Reach::SelfOnly) return IsEmitting() || !particles.empty();
    std::vector<ParticleSystem*> systems;
    Owner().GetComponentsInChildren<ParticleSystem>(systems, true);
    return std::any_of(systems.begin(), systems.end(), [](const ParticleSystem* system) {
        return system->IsEmitting() || !system->particles.empty();
    });
}

void ParticleSystem::PlaySelf() {
    // A one-shot system whose cycle is over still counts as Playing while its particles live, so
    // Play is ignored until they are gone. A Stopping one restarts at once and keeps its live
    // particles.
    if (state == State::Playing || !Owner().ActiveInHierarchy()) return;
    state = State::Playing;
    cycleTime = 0;
    rateAccumulator = 0;
    cycleFinished = false;
    burstFired.assign(emission.bursts.size(), false);
    ParticleSimulation::Instance().Add(this);
}

void ParticleSystem::StopSelf() {
    if (state != State::Playing) return;
    state = State::Stopping;
    SettleState();
}

void ParticleSystem::ClearSelf() {
    particles.clear();
    // A looping system stays Playing and goes on emitting; one that was Stopping, or had finished
    // its only cycle, becomes Stopped.
    SettleState();
}

void ParticleSystem::OnHierarchyActiveChanged(bool active) {
    if (active) {
        if (main.playOnAwake) PlaySelf();
        return;
    }
    // An inactive object shows nothing; it starts afresh when it is activated again.
    particles.clear();
    state = State::Stopped;
    ParticleSimulation::Instance().Remove(this);
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& particle) const {
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) return particle.position;
    return GetTransform().TransformPoint(particle.position);
}

void ParticleSystem::Simulate(float seconds) {
    // A paused game (time scale 0) freezes every particle where it is.
    if (!(seconds > 0.0f)) return;
    Age(seconds);
    if (IsEmitting()) EmitOverCycle(seconds);
    SettleState();
}

void ParticleSystem::Age(float seconds) {
    glm::vec3 pull(0.0f, -gravity * main.gravityModifier, 0.0f);
    // Gravity points down in the world, so for local particles it is turned into the system's
    // frame; otherwise a tilted emitter would pull them sideways.
    if (main.simulationSpace == ParticleSystemSimulationSpace::Local)
        pull = glm::inverse(GetTransform().Rotation()) * pull;
    // Survivors are packed to the front in order: with A, B, C and B expired, C moves to slot 1
    // and the vector shrinks to 2.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < particles.size(); i++) {
        Particle& particle = particles[i];
        particle.age += seconds;
        if (particle.age >= particle.lifetime) continue;
        particle.velocity += pull * seconds;
        particle.position += particle.velocity * seconds;
        // Most particles stay where they are; writing each back over itself costs more than the step.
        if (kept != i) particles[kept] = particle;
        kept++;
    }
    particles.resize(kept);
}

void ParticleSystem::EmitOverCycle(float seconds) {
    double duration = std::max(minimumDuration, static_cast<double>(main.duration));
    // Bursts may be added or removed while playing; added entries start as not yet fired.
    if (burstFired.size() != emission.bursts.size()) burstFired.resize(emission.bursts.size(), false);
    double remaining = seconds;
    // A long frame can span several short cycles; each cycle fires its bursts once. Float dust
    // left from the frame time does not open a new cycle.
    for (int cycle = 0; remaining > 1e-7 && cycle < maximumCyclesPerStep; cycle++) {
        // With a duration of 1, cycleTime at 0.9 and 0.3 seconds to cover, the first slice is 0.1
        // and ends the cycle; a looping system spends the other 0.2 in the next one.
        double slice = std::min(remaining, duration - cycleTime);
        double reached = cycleTime + slice;
        if (emission.enabled) {
            for (std::size_t i = 0; i < emission.bursts.size(); i++) {
                // The small allowance lets a burst set exactly at the cycle's end fire despite
                // rounding; one set later than the end is not reached.
                if (burstFired[i] || emission.bursts[i].time > reached + 1e-6) continue;
                burstFired[i] = true;
                Emit(emission.bursts[i].count);
            }
            // The fraction carries over between frames and cycles: at 10 per second and steps of
            // 0.016, six steps reach 0.96 and emit none; the seventh reaches 1.12, emits one and
            // keeps 0.12.
            rateAccumulator += std::max(0.0, static_cast<double>(emission.rateOverTime)) * slice;
            // A sum that rounding left just under a whole number counts as whole; the clamp on the
            // next line then keeps the remainder from going negative.
            double whole = std::floor(rateAccumulator + 1e-6);
            rateAccumulator = std::max(0.0, rateAccumulator - whole);
            // Capped before the cast, because a double beyond the int range cannot be converted;
            // more than maxParticles would not fit anyway.
            Emit(static_cast<int>(std::min(whole, static_cast<double>(std::max(0, main.maxParticles)))));
        }
        cycleTime = reached;
        remaining -= slice;
        if (cycleTime < duration - 1e-6) break;
        if (!main.looping) {
            cycleFinished = true;
            break;
        }
        cycleTime = 0;
        std::fill(burstFired.begin(), burstFired.end(), false);
    }
}

void ParticleSystem::Emit(int count) {
    // Most frames' share of a steady rate rounds down to none: nothing to set up for.
    if (count <= 0) return;
    float lifetime = main.startLifetime;
    if (!(lifetime > 0.0f)) return;  // such particles would be dead at birth
    std::size_t limit = static_cast<std::size_t>(std::max(0, main.maxParticles));
    float radius = std::max(0.0f, shape.radius);
    glm::vec3 size = main.startSize3D ? glm::vec3(main.startSizeX, main.startSizeY, main.startSizeZ)
                                      : glm::vec3(main.startSize);
    size = glm::max(size, glm::vec3(0.0f));
    bool world = main.simulationSpace == ParticleSystemSimulationSpace::World;
    const Transform& transform = GetTransform();
    glm::quat rotation = transform.Rotation();
    for (int i = 0; i < count && particles.size() < limit; i++) {
        glm::vec3 point(0.0f);
        glm::vec3 direction(0.0f, 0.0f, 1.0f);
        switch (shape.shapeType) {
            case ParticleSystemShapeType::Sphere: {
                glm::vec3 inside = Random::InsideUnitSphere();
                point = inside * radius;
                // A point at the very centre has no direction and cannot be normalised, so it
                // keeps +Z.
                if (glm::length(inside) > 1e-5f) direction = glm::normalize(inside);
                break;
            }
            case ParticleSystemShapeType::Cone: {
                glm::vec2 disc = Random::InsideUnitCircle();
                point = glm::vec3(disc.x * radius, disc.y * radius, 0.0f);
                // Particles at the rim leave at the full cone angle, those at the centre straight ahead.
                float angle = glm::radians(std::clamp(shape.angle, 0.0f, 90.0f));
                // At an angle of 25, a point halfway to the rim leaves about 13 degrees off the
                // axis, since the tangent is half that of 25. At 90 the centre's spread is almost
                // zero, hence the length check.
                glm::vec3 spread(disc.x * std::sin(angle), disc.y * std::sin(angle), std::cos(angle));
                if (glm::length(spread) > 1e-5f) direction = glm::normalize(spread);
                break;
            }
            case ParticleSystemShapeType::Box: {
                glm::vec3 box = glm::max(shape.scale, glm::vec3(0.0f));
                // Centred on the origin: a scale.x of 2 gives x from -1 to 1. The direction stays
                // +Z for every point.
                point = glm::vec3(Random::Range(-0.5f, 0.5f) * box.x, Random::Range(-0.5f, 0.5f) * box.y,
                                  Random::Range(-0.5f, 0.5f) * box.z);
                break;
            }
        }
        Particle particle;
        particle.position = world ? transform.TransformPoint(point) : point;
        // The direction is only rotated, so the transform's scale does not change the speed.
        particle.velocity = (world ? rotation * direction : direction) * main.startSpeed;
        particle.size = size;
        particle.color = main.startColor;
        particle.lifetime = lifetime;
        particles.push_back(particle);
    }
}

void ParticleSystem::SettleState() {
    if (!particles.empty()) return;
    // While cycleFinished is false, a moment without particles, such as a gap between bursts,
    // leaves a playing system Playing.
    if (state == State::Stopping || (state == State::Playing && cycleFinished)) state = State::Stopped;
}

}  // namespace engine
