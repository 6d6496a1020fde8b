#pragma once

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "foundation/Enums.h"

namespace Varnholt {

// Base of every fighter, soldier or vehicle, of either side. Fighters are pooled: alive while their
// object is active, free for reuse once inactive. Damage arrives only through OnTakeDamage and
// healing only through OnReceiveHealth; a death is reported once to IngameManager and the fighter
// deactivates itself in the same frame.
class FighterController : public engine::Behaviour {
public:
    const std::string& FighterName() const { return fighterName; }
    Varnholt::FighterType FighterType() const { return fighterType; }
    // The kind is given by the class, not stored.
    virtual FighterID GetFighterID() const = 0;

    float CurrentHealth = 0;
    bool IsTakingDamage = false;
    bool IsAttacked = false;

    // Starts a new life: stats, full health, cleared flags, weapon reset.
    virtual void OnInit() {}
    // Starts the find-and-attack routine once per life.
    virtual void AttackTarget() {}
    virtual void OnTakeDamage(float /*damage*/) {}
    virtual void OnReceiveHealth(float /*amount*/) {}
    virtual void ActiveMovement(bool /*active*/) {}

    void OnDestroy() override;

    // Counts lives of this pooled instance, so a handle can tell a reused fighter from the one it meant.
    std::uint32_t Life() const { return life; }

    // Set by the template builder.
    std::string fighterName = "Player_Handgun_Soldier_0";
    Varnholt::FighterType fighterType = Varnholt::FighterType::Player_Fighter;

protected:
    // Subclasses call this at the top of OnInit. The pools also start a life at every hand-out, so a
    // reused instance never passes for the fighter an old handle meant.
    void BeginLife() { life++; }
    // At health 0, after the death presentation: reports the death to the level flow (once per life)
    // and deactivates the fighter in the same frame, which frees it for its pool.
    void ReportDeath();

private:
    friend class PoolManager;
    std::uint32_t life = 0;
    std::uint32_t reportedLife = ~0u;  // the life whose death was reported
};

// A fighter remembered across frames, by its object's handle and the life it was in: a freed object
// or a reused instance is seen at once, with no search.
class FighterHandle {
public:
    FighterHandle() = default;
    FighterHandle(FighterController* fighter)  // NOLINT: implicit on purpose
        : fighter(fighter),
          object(fighter ? &fighter->Owner() : nullptr),
          life(fighter ? fighter->Life() : 0) {}

    // Empty once the fighter died, was deactivated, destroyed or reused.
    FighterController* Get() const {
        FighterController* same = ThisLife();
        return same && same->Owner().ActiveInHierarchy() ? same : nullptr;
    }
    // The fighter of that life even after it fell (it lies inactive until its pool hands it out
    // again); empty once its object is destroyed or the instance starts a new life.
    FighterController* ThisLife() const {
        if (!object.Get() || fighter->Life() != life) return nullptr;
        return fighter;
    }
    explicit operator bool() const { return Get() != nullptr; }
    FighterController* operator->() const { return Get(); }
    void Reset() { *this = FighterHandle(); }

private:
    FighterController* fighter = nullptr;
    engine::ObjectRef object;
    std::uint32_t life = 0;
};

}  // namespace Varnholt
