/*
 * Hands out maps, bridge grounds, fighters, rockets and other single objects by reusing an
 * inactive instance of the wanted kind, or by instantiating its template when none is free. Taking
 * an instance does not reserve it: it counts as free until its object is activated, so a caller
 * activates it before asking for the next. The fighter lists also answer the battle's searches,
 * through per-side candidate lists rebuilt by the first query after sidesStale is set. MakeFighter
 * and Forget set that flag. Should a listed fighter be on neither side, the searches scan the
 * pools directly.
 */
#include "battle/PoolManager.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include <glm/geometric.hpp>

#include "battle/IngameManager.h"
#include "battle/fighters/FighterController.h"
#include "battle/world/BridgeGroundController.h"
#include "battle/world/MapController.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/Scene.h"

namespace Varnholt {

namespace {

// Starting limit of the target search; a foe whose distance comes out greater than this is not
// picked.
constexpr float NoTargetDistance = 1000000.0f;

// The next float up or down from a finite one >= 0.
float FloatAbove(float value) {
    // The bit patterns of non-negative finite floats rise in the same order as their values, so
    // adding one to the pattern gives the neighbour. From 0 this gives the smallest denormal.
    return std::bit_cast<float>(std::bit_cast<std::uint32_t>(value) + 1);
}
// The value must be greater than 0: the pattern of 0 would wrap round to a NaN. The loop in
// SquaredLimit tests for that before it calls.
float FloatBelow(float value) {
    return std::bit_cast<float>(std::bit_cast<std::uint32_t>(value) - 1);
}

// The largest squared distance whose root is still <= `distance`: comparing squares with it picks
// exactly the fighters a comparison of the roots would, without a root per fighter.
float SquaredLimit(float distance) {
    // The product is rounded, so it can land on either side of the wanted limit; the two loops
    // below step it into place.
    float limit = distance * distance;
    // A square that overflows stays infinite, which lets every finite squared distance through,
    // and the stepping below would turn infinity into a NaN.
    if (!std::isfinite(limit)) return limit;
    while (limit > 0 && std::sqrt(limit) > distance) limit = FloatBelow(limit);
    // Neighbouring squares can share one rounded root. For distance 1 the product is 1, but the
    // next float, 1 + 2^-23, also has a root that rounds to 1, so it becomes the limit; the one
    // after it, 1 + 2^-22, has a root above 1 and ends the loop.
    for (float next = FloatAbove(limit); std::sqrt(next) <= distance; next = FloatAbove(limit)) limit = next;
    return limit;
}

// Searches ask for activity in the hierarchy, while the pools ask for the object's own flag. A
// fighter under an inactive parent is therefore not found by a search, yet it is not free for
// reuse either.
bool IsActive(const FighterController* fighter) {
    return fighter->Owner().ActiveInHierarchy();
}

// Transform::Position without the call for a fighter at the root, which most are.
glm::vec3 PositionOf(const engine::GameObject& object) {
    const engine::Transform& transform = object.GetTransform();
    return transform.Parent() ? transform.Position() : transform.localPosition;
}

// Index into `sides`, or -1 for a type that is neither player nor enemy; callers check the sign
// before they index.
int SideIndex(Varnholt::FighterType side) {
    return side == Varnholt::FighterType::Player_Fighter  ? 0
           : side == Varnholt::FighterType::Enemy_Fighter ? 1
                                                          : -1;
}

// Candidate order of the target search: drones come last, and only for the seekers that see them.
constexpr FighterPool TargetOrder[] = {FighterPool::Soldier, FighterPool::Tank, FighterPool::RocketVehicle,
                                       FighterPool::NuclearVehicle, FighterPool::Drone};

}  // namespace

// The stored pointer is given out only while the handle to its object still yields one, so a pool
// whose object is gone reads as null.
PoolManager* PoolManager::Instance() {
    return instanceObject.Get() ? instance : nullptr;
}

void PoolManager::Awake() {
    // The newest pool wins: an earlier one that is still alive has its whole object destroyed, and
    // this one takes its place.
    if (Instance() && instance != this) engine::Destroy(&instance->Owner());
    instance = this;
    instanceObject = &Owner();
}

void PoolManager::OnDestroy() {
    // A pool replaced in Awake may get here after its successor has registered; without this test
    // it would clear the successor's registration.
    if (instance == this) {
        instance = nullptr;
        instanceObject = {};
    }
}

// Takes a fighter out of the pool's records. It needs the fighter's transform as the map key, so
// it has to run while the fighter can still be read.
void PoolManager::Forget(FighterController& fighter) {
    for (auto& list : listFighter) std::erase(list, &fighter);
    fighterByTransform.erase(&fighter.GetTransform());
    // The candidate lists still hold raw pointers to this fighter and its object; the flag makes
    // the next search rebuild them before it reads any.
    sidesStale = true;
}

void PoolManager::ResetForTests() {
    instance = nullptr;
    instanceObject = {};
}

// Returns an inactive object at the origin without rotation, or null after logging an unknown or
// empty template name. The caller places it and then activates it, as the level set-up does, so it
// does not become active at the origin first.
engine::GameObject* PoolManager::Make(const std::string& templateName) const {
    if (templateName.empty() || !engine::Templates::Has(templateName)) {
        engine::Debug::LogError("PoolManager: no template '" + templateName + "' to instantiate");
        return nullptr;
    }
    engine::GameObject* object =
        engine::Templates::Instantiate(templateName, nullptr, engine::Templates::Activation::Inactive);
    if (!object) return nullptr;
    object->GetTransform().SetPosition(glm::vec3(0.0f));
    object->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return object;
}

// Reuses the first inactive object of the pool, or makes one. A failed make returns null and adds
// nothing to the list, so the next call tries again.
engine::GameObject* PoolManager::TakeSingle(SinglePool pool) {
    auto& list = listSingle[static_cast<int>(pool)];
    DropDestroyed(list);
    for (const Pooled<>& pooled : list)
        if (!pooled.part->ActiveSelf()) return pooled.part;
    const std::string* templateName = nullptr;
    // templateName is dereferenced right after the switch, so a value added to SinglePool needs
    // its own case here.
    switch (pool) {
        case SinglePool::Bullet:
            templateName = &templates.bulletTemplate;
            break;
        case SinglePool::Healing:
            templateName = &templates.healingTemplate;
            break;
        case SinglePool::Slamming:
            templateName = &templates.slammingTemplate;
            break;
        case SinglePool::Lightning:
            templateName = &templates.lightningTemplate;
            break;
        case SinglePool::CashEffect:
            templateName = &templates.cashEffectTemplate;
            break;
    }
    engine::GameObject* object = Make(*templateName);
    if (object) list.push_back({object, object});
    return object;
}

engine::GameObject* PoolManager::TakeRocket(RocketBulletType bulletType) {
    DropDestroyed(listRocketBulletController);
    // The key is the index of the template the rocket was made from, and its type is looked up
    // there. The order of rocketTemplates must therefore stay as it is once rockets are pooled.
    for (const Pooled<>& pooled : listRocketBulletController)
        if (!pooled.part->ActiveSelf() &&
            templates.rocketTemplates[pooled.key].rocketBulletType == bulletType)
            return pooled.part;
    // The first template of the type decides: its result is returned even when making it failed,
    // and later templates of that type are not tried.
    for (int i = 0; i < static_cast<int>(templates.rocketTemplates.size()); i++) {
        if (templates.rocketTemplates[i].rocketBulletType != bulletType) continue;
        engine::GameObject* object = Make(templates.rocketTemplates[i].templateName);
        if (object) listRocketBulletController.push_back({object, object, i});
        return object;
    }
    engine::Debug::LogError("PoolManager: no rocket template of type " +
                            std::to_string(static_cast<int>(bulletType)));
    return nullptr;
}

bool PoolManager::HasMapTemplate(Varnholt::EnvironmentType environmentType) const {
    for (const MapTemplate& map : templates.mapTemplates)
        if (map.environmentType == environmentType) return true;
    return false;
}

// The template is drawn before the pool is searched, so the choice of map does not depend on which
// instances happen to be free. Null means no template for the environment, or one that could not
// be made or has no map component.
MapController* PoolManager::GetMapController(Varnholt::EnvironmentType environmentType) {
    std::vector<const MapTemplate*> candidates;
    for (const MapTemplate& map : templates.mapTemplates)
        if (map.environmentType == environmentType) candidates.push_back(&map);
    if (candidates.empty()) {
        engine::Debug::LogError("PoolManager: no map template for environment " +
                                std::string(EnvironmentTypeName(environmentType)));
        return nullptr;
    }
    const MapTemplate& drawn = *candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
    DropDestroyed(listMapController);
    for (const Pooled<MapController>& pooled : listMapController)
        if (!pooled.object->ActiveSelf() && pooled.part->MapID() == drawn.mapID) return pooled.part;
    engine::GameObject* object = Make(drawn.templateName);
    MapController* map = object ? object->GetComponent<MapController>() : nullptr;
    if (!map) {
        if (object) engine::Debug::LogError("PoolManager: template '" + drawn.templateName + "' has no map");
        return nullptr;
    }
    // The search above compares the instance's id with the registered one. An instance that kept a
    // different id would not be found again, and each later draw of this template would make
    // another.
    if (map->mapID != drawn.mapID || map->environmentType != drawn.environmentType) {
        engine::Debug::LogWarning("PoolManager: map template '" + drawn.templateName +
                                  "' carries other keys than it was registered with; the registration holds");
        map->mapID = drawn.mapID;
        map->environmentType = drawn.environmentType;
    }
    listMapController.push_back({object, map});
    return map;
}

// Works like GetMapController, but draws from all the bridge ground templates, with no environment
// to filter by.
BridgeGroundController* PoolManager::GetBridgeGroundController() {
    const auto& candidates = templates.bridgeGroundTemplates;
    if (candidates.empty()) {
        engine::Debug::LogError("PoolManager: no bridge ground template");
        return nullptr;
    }
    const BridgeGroundTemplate& drawn =
        candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
    DropDestroyed(listBridgeGroundController);
    for (const Pooled<BridgeGroundController>& pooled : listBridgeGroundController)
        if (!pooled.object->ActiveSelf() && pooled.part->BridgeGroundID() == drawn.bridgeGroundID)
            return pooled.part;
    engine::GameObject* object = Make(drawn.templateName);
    BridgeGroundController* bridge = object ? object->GetComponent<BridgeGroundController>() : nullptr;
    if (!bridge) {
        if (object)
            engine::Debug::LogError("PoolManager: template '" + drawn.templateName +
                                    "' has no bridge ground");
        return nullptr;
    }
    // The registered id has to be on the instance for the same reason as with maps: reuse looks
    // for it.
    if (bridge->bridgeGroundID != drawn.bridgeGroundID) {
        engine::Debug::LogWarning("PoolManager: bridge ground template '" + drawn.templateName +
                                  "' carries another id than it was registered with; the registration holds");
        bridge->bridgeGroundID = drawn.bridgeGroundID;
    }
    listBridgeGroundController.push_back({object, bridge});
    return bridge;
}

bool PoolManager::HasFighterTemplate(const std::string& fighterName,
                                     Varnholt::FighterType fighterType) const {
    for (const auto& list : templates.fighterTemplates)
        for (const FighterTemplate& fighter : list)
            if (fighter.fighterName == fighterName && fighter.fighterType == fighterType) return true;
    return false;
}

// Both ways of getting a fighter, reuse and creation, pass through here, so a reused instance
// carries a different life number than in its previous use.
void PoolManager::StartLife(FighterController& fighter) const {
    fighter.life++;
}

// Name and side must both match exactly, which is why the band check trims a configured name
// before asking. Free instances of all pools are tried first, then the templates in pool order,
// where the first match is used. Null means that no template matches or that it could not be made.
FighterController* PoolManager::GetFighterController(const std::string& fighterName,
                                                     Varnholt::FighterType fighterType) {
    for (const auto& list : listFighter)
        for (FighterController* fighter : list)
            if (!fighter->Owner().ActiveSelf() && fighter->fighterType == fighterType &&
                fighter->fighterName == fighterName) {
                StartLife(*fighter);
                return fighter;
            }
    for (int pool = 0; pool < FighterPoolCount; pool++)
        for (const FighterTemplate& from : templates.fighterTemplates[pool])
            if (from.fighterName == fighterName && from.fighterType == fighterType)
                return MakeFighter(static_cast<FighterPool>(pool), from);
    return nullptr;
}

FighterController* PoolManager::MakeFighter(FighterPool pool, const FighterTemplate& from) {
    engine::GameObject* object = Make(from.templateName);
    if (!object) return nullptr;
    FighterController* fighter = object->GetComponent<FighterController>();
    if (!fighter) {
        engine::Debug::LogError("PoolManager: template '" + from.templateName + "' has no fighter");
        return nullptr;
    }
    // The pool's key is what callers ask for, so it wins over what the builder wrote.
    if (fighter->fighterName != from.fighterName || fighter->fighterType != from.fighterType) {
        engine::Debug::LogWarning("PoolManager: fighter template '" + from.templateName +
                                  "' carries another name or side than it was registered with; the "
                                  "registration holds");
        fighter->fighterName = from.fighterName;
        fighter->fighterType = from.fighterType;
    }
    listFighter[static_cast<int>(pool)].push_back(fighter);
    // Lets FindFighterController go from a transform to its fighter without a scan; Forget removes
    // the entry again.
    fighterByTransform[&fighter->GetTransform()] = fighter;
    // Set after the side has been corrected above, because RebuildSides sorts fighters by it. Code
    // that changes fighterType on a pooled fighter has to set this flag too.
    sidesStale = true;
    StartLife(*fighter);
    return fighter;
}

// A seeker id without a known kind counts as not seeing drones.
bool PoolManager::CanTargetDrones(FighterID seekerID) {
    const FighterKind* kind = FighterKinds::Of(seekerID);
    return kind && kind->seesDrones;
}

// Sorts the pooled fighters into two lists per side: targetOrder follows TargetOrder for the
// closest-target search, listOrder follows the pools for the other searches. Inactive fighters are
// included and the searches test activity themselves, so activating or deactivating a fighter
// needs no rebuild.
void PoolManager::RebuildSides() const {
    twoSides = true;
    for (SideCandidates& side : sides) {
        side.targetOrder.clear();
        side.listOrder.clear();
    }
    for (FighterPool pool : TargetOrder) {
        // Marks where the drones begin, which only works while Drone is the last entry of
        // TargetOrder. With three soldiers, one tank and two drones on a side, droneStart is 4,
        // and a seeker that does not see drones stops after index 3.
        if (pool == FighterPool::Drone)
            for (SideCandidates& side : sides) side.droneStart = side.targetOrder.size();
        for (FighterController* fighter : listFighter[static_cast<int>(pool)]) {
            const int index = SideIndex(fighter->fighterType);
            if (index >= 0)
                sides[index].targetOrder.push_back({&fighter->Owner(), fighter});
            else
                twoSides = false;
        }
    }
    for (const auto& list : listFighter)
        for (FighterController* fighter : list) {
            const int index = SideIndex(fighter->fighterType);
            if (index >= 0) sides[index].listOrder.push_back({&fighter->Owner(), fighter});
        }
    sidesStale = false;
}

// Refreshes the lists if needed and tells whether they may be used. "Not the seeker's type" means
// the same as "on the other side" only if both the seeker and the listed fighters belong to the
// two sides; otherwise the caller has to scan the pools.
bool PoolManager::SidesHold(Varnholt::FighterType side) const {
    if (sidesStale) RebuildSides();
    return twoSides && SideIndex(side) >= 0;
}

// Finds the closest active foe, walking either the foe side's candidates or, when the sides do not
// hold, the pools in the same order. Since a tie goes to the later fighter, that order is part of
// the result and both branches have to keep it.
FighterController* PoolManager::FindClosestTarget(glm::vec3 pos, Varnholt::FighterType seekerType,
                                                  FighterID seekerID) const {
    const bool seesDrones = CanTargetDrones(seekerID);
    FighterController* result = nullptr;
    float limit = SquaredLimit(NoTargetDistance);
    // The same pick as distance <= best: a tie goes to the later fighter.
    auto consider = [&](FighterController* fighter, glm::vec3 position) {
        const glm::vec3 offset = position - pos;
        const float squared = glm::dot(offset, offset);
        if (squared <= limit) {
            // The new limit is taken from the root rather than from the square itself, so a later
            // foe whose distance rounds to the same float still counts as a tie and wins.
            limit = SquaredLimit(std::sqrt(squared));
            result = fighter;
        }
    };
    if (SidesHold(seekerType)) {
        // Every foe is on the other side, in the order of the full scan.
        const SideCandidates& foes = sides[SideIndex(seekerType == Varnholt::FighterType::Player_Fighter
                                                         ? Varnholt::FighterType::Enemy_Fighter
                                                         : Varnholt::FighterType::Player_Fighter)];
        const std::size_t end = seesDrones ? foes.targetOrder.size() : foes.droneStart;
        for (std::size_t i = 0; i < end; i++) {
            const Candidate& candidate = foes.targetOrder[i];
            if (candidate.object->ActiveInHierarchy())
                consider(candidate.fighter, PositionOf(*candidate.object));
        }
    } else {
        for (FighterPool pool : TargetOrder) {
            if (pool == FighterPool::Drone && !seesDrones) continue;
            for (FighterController* fighter : listFighter[static_cast<int>(pool)])
                if (fighter->fighterType != seekerType && IsActive(fighter))
                    consider(fighter, PositionOf(fighter->Owner()));
        }
    }
    // For an enemy seeker the closest player fighter must not lie below the flow's z position. The
    // test comes after the search, so when it fails the answer is null rather than the next
    // closest fighter.
    if (result && seekerType == Varnholt::FighterType::Enemy_Fighter) {
        if (IngameManager* flow = IngameManager::Instance())
            if (result->GetTransform().Position().z < flow->GetZPositon()) return nullptr;
    }
    return result;
}

// Returns the active foes within the radius, its edge included, in pool order. Drones are not
// filtered out here, unlike in the closest-target search.
std::vector<FighterController*> PoolManager::FindAllFightersInRadius(Varnholt::FighterType seekerType,
                                                                     glm::vec3 checkPos, float radius) const {
    std::vector<FighterController*> result;
    if (SidesHold(seekerType)) {
        const SideCandidates& foes = sides[SideIndex(seekerType == Varnholt::FighterType::Player_Fighter
                                                         ? Varnholt::FighterType::Enemy_Fighter
                                                         : Varnholt::FighterType::Player_Fighter)];
        for (const Candidate& candidate : foes.listOrder)
            if (candidate.object->ActiveInHierarchy() &&
                glm::distance(checkPos, PositionOf(*candidate.object)) <= radius)
                result.push_back(candidate.fighter);
        return result;
    }
    for (const auto& list : listFighter)
        for (FighterController* fighter : list)
            if (fighter->fighterType != seekerType && IsActive(fighter) &&
                glm::distance(checkPos, fighter->GetTransform().Position()) <= radius)
                result.push_back(fighter);
    return result;
}

// Matches only the fighter's own transform, so a child's transform gives null. Inactive fighters
// are found as well.
FighterController* PoolManager::FindFighterController(const engine::Transform* trans) const {
    auto it = fighterByTransform.find(trans);
    return it == fighterByTransform.end() ? nullptr : it->second;
}

// Clears `out` before filling it, so a caller can pass the same vector again and it never mixes
// two results.
void PoolManager::FindActiveFighters(Varnholt::FighterType fighterType,
                                     std::vector<FighterController*>& out) const {
    out.clear();
    if (SidesHold(fighterType)) {
        for (const Candidate& candidate : sides[SideIndex(fighterType)].listOrder)
            if (candidate.object->ActiveInHierarchy()) out.push_back(candidate.fighter);
        return;
    }
    for (const auto& list : listFighter)
        for (FighterController* fighter : list)
            if (fighter->fighterType == fighterType && IsActive(fighter)) out.push_back(fighter);
}

// Applies the same tests as FindActiveFighters without building a list; the two have to stay alike
// for the count to match the list.
int PoolManager::CountActiveFighters(Varnholt::FighterType fighterType) const {
    int count = 0;
    if (SidesHold(fighterType)) {
        for (const Candidate& candidate : sides[SideIndex(fighterType)].listOrder)
            if (candidate.object->ActiveInHierarchy()) count++;
        return count;
    }
    for (const auto& list : listFighter)
        for (FighterController* fighter : list)
            if (fighter->fighterType == fighterType && IsActive(fighter)) count++;
    return count;
}

std::vector<FighterController*> PoolManager::FindActiveEnemyFighters() const {
    std::vector<FighterController*> result;
    FindActiveFighters(Varnholt::FighterType::Enemy_Fighter, result);
    return result;
}

// The result is a snapshot of plain pointers. A caller that waits between frames while using it
// keeps handles instead, as CRLeaveMap does, because a fighter can fall or be reused in the
// meantime.
std::vector<FighterController*> PoolManager::FindActivePlayerFighters() const {
    std::vector<FighterController*> result;
    FindActiveFighters(Varnholt::FighterType::Player_Fighter, result);
    return result;
}

}  // namespace Varnholt
