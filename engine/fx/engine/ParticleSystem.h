#pragma once

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Component.h"

namespace engine {

enum class ParticleSystemShapeType { Sphere, Cone, Box };
enum class ParticleSystemSimulationSpace { Local, World };

// One live particle. Position and velocity are in the system's simulation space: relative to
// its transform when Local, world coordinates when World.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec3 size{1.0f};
    glm::vec4 color{1.0f};
    float age = 0.0f;       ///< seconds since it was emitted
    float lifetime = 1.0f;  ///< seconds it lives in all
};

// How each particle starts, and the cycle that emits them.
struct ParticleMainModule {
    float duration = 5.0f;       ///< seconds of one emission cycle [Limit: >= 0.05]
    bool looping = true;         ///< start a new cycle at the end of one
    float startLifetime = 5.0f;  ///< seconds [Limit: >= 0]
    float startSpeed = 5.0f;     ///< units per second along the shape's direction
    float startSize = 1.0f;      ///< all three axes, unless startSize3D [Limit: >= 0]
    bool startSize3D = false;
    float startSizeX = 1.0f, startSizeY = 1.0f, startSizeZ = 1.0f;  ///< [Limit: >= 0]
    glm::vec4 startColor{1.0f};
    float gravityModifier = 0.0f;  ///< multiple of the 9.81 units/s² downward pull
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    bool playOnAwake = true;  ///< plays whenever its object becomes active
    int maxParticles = 1000;  ///< emission stops at this many live particles [Limit: >= 0]
};

struct ParticleBurst {
    float time = 0.0f;  ///< seconds into the cycle [Limit: >= 0]
    int count = 30;     ///< particles [Limit: >= 0]
};

class ParticleEmissionModule {
public:
    bool enabled = true;
    float rateOverTime = 10.0f;  ///< particles per second [Limit: >= 0]

    int BurstCount() const { return static_cast<int>(bursts.size()); }
    // Out-of-range indices are reported; reading one gives an empty burst.
    ParticleBurst GetBurst(int index) const;
    void SetBurst(int index, ParticleBurst burst);
    void SetBursts(std::vector<ParticleBurst> list);
    void AddBurst(ParticleBurst burst);

private:
    friend class ParticleSystem;
    std::vector<ParticleBurst> bursts;  // time and count kept inside their limits
};

// Where particles start and which way they fly, in the system's local frame (+Z forward).
struct ParticleShapeModule {
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float radius = 1.0f;    ///< sphere radius or cone base radius [Limit: >= 0]
    float angle = 25.0f;    ///< cone half-opening in degrees [Limit: 0..90]
    glm::vec3 scale{1.0f};  ///< box size [Limit: >= 0]
};

// How each particle changes over its life, from its start values to these multiples of them at
// its end: it grows (or shrinks) and its colour turns and fades. Additive particles add their light
// to what is behind them and burn white in the middle: fire, flashes, sparks, glows.
struct ParticleLookModule {
    float endSize = 1.6f;                        ///< [Limit: >= 0]
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};  ///< each channel [Limit: >= 0]
    bool additive = false;
};

// A CPU particle emitter. It simulates once per frame with the scaled clock, after LateUpdate,
// and only while it is playing or still has live particles.
class ParticleSystem : public Component {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleShapeModule shape;
    ParticleLookModule look;

    // What Play, Stop, Clear and IsAlive reach: this system and the systems on its descendants, or
    // this one alone.
    enum class Reach { WithChildren, SelfOnly };

    // Starts a new cycle; does nothing while already playing or when the object is inactive.
    void Play(Reach reach = Reach::WithChildren);
    // Stops emitting; live particles finish their lives.
    void Stop(Reach reach = Reach::WithChildren);
    // Removes every live particle.
    void Clear(Reach reach = Reach::WithChildren);

    bool IsPlaying() const { return state == State::Playing; }
    bool IsEmitting() const { return state == State::Playing && !cycleFinished; }
    // Has live particles or will emit more.
    bool IsAlive(Reach reach = Reach::WithChildren) const;

    const std::vector<Particle>& Particles() const { return particles; }
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    glm::vec3 WorldPosition(const Particle& particle) const;

    // Advances the simulation by `seconds`; the frame loop calls it.
    void Simulate(float seconds);

protected:
    void OnHierarchyActiveChanged(bool active) override;

private:
    enum class State { Stopped, Playing, Stopping };

    template <class Action>
    void ForEachSystem(Reach reach, Action action);
    void PlaySelf();
    void StopSelf();
    void ClearSelf();
    void Age(float seconds);
    void EmitOverCycle(float seconds);
    void Emit(int count);
    void SettleState();

    std::vector<Particle> particles;
    std::vector<bool> burstFired;  // per burst, in the current cycle
    State state = State::Stopped;
    double cycleTime = 0;
    double rateAccumulator = 0;
    bool cycleFinished = false;
    bool simulated = false;  // in the frame loop's list
    friend class ParticleSimulation;
};

}  // namespace engine
