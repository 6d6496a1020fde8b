#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "foundation/Enums.h"
#include "foundation/FighterKinds.h"

namespace Varnholt {

class FighterController;
class MapController;
class BridgeGroundController;
class BulletController;
class RocketBulletController;
class HealingSkillController;
class SlammingSkillController;
class LightningSkillController;
class CashEffectController;

// The pool list a kind of fighter lives in (the soldiers' for a value that names no kind).
constexpr FighterPool FighterPoolOf(FighterID id) {
    const FighterKind* kind = FighterKinds::Of(id);
    return kind ? kind->pool : FighterPool::Soldier;
}

// A fighter template (an engine::Templates name) with the pool key its instances carry.
struct FighterTemplate {
    std::string templateName;
    std::string fighterName;
    Varnholt::FighterType fighterType = Varnholt::FighterType::Player_Fighter;
};
struct RocketTemplate {
    std::string templateName;
    Varnholt::RocketBulletType rocketBulletType = Varnholt::RocketBulletType::Soldier_Bullet;
};
struct MapTemplate {
    std::string templateName;
    std::string mapID;
    Varnholt::EnvironmentType environmentType = Varnholt::EnvironmentType::Forest;
};
struct BridgeGroundTemplate {
    std::string templateName;
    std::string bridgeGroundID;
};

// Every template the battle's pools may instantiate, with its key. The owners of each kind fill it
// from their template registration functions (after engine::Templates::Register); the battle
// scene hands it to the PoolManager it creates.
struct PoolTemplates {
    std::string bulletTemplate;
    std::string healingTemplate;
    std::string slammingTemplate;
    std::string lightningTemplate;
    std::string cashEffectTemplate;
    std::vector<RocketTemplate> rocketTemplates;
    std::vector<MapTemplate> mapTemplates;
    std::vector<BridgeGroundTemplate> bridgeGroundTemplates;
    std::array<std::vector<FighterTemplate>, FighterPoolCount> fighterTemplates;

    void AddFighter(FighterPool pool, std::string templateName, std::string fighterName,
                    Varnholt::FighterType fighterType) {
        fighterTemplates[static_cast<int>(pool)].push_back(
            {std::move(templateName), std::move(fighterName), fighterType});
    }
    void AddRocket(std::string templateName, Varnholt::RocketBulletType type) {
        rocketTemplates.push_back({std::move(templateName), type});
    }
    void AddMap(std::string templateName, std::string mapID, Varnholt::EnvironmentType environmentType) {
        mapTemplates.push_back({std::move(templateName), std::move(mapID), environmentType});
    }
    void AddBridgeGround(std::string templateName, std::string bridgeGroundID) {
        bridgeGroundTemplates.push_back({std::move(templateName), std::move(bridgeGroundID)});
    }
};

// The battle's pools of reusable objects and its fighter registry. A getter hands out an inactive
// instance of the wanted kind, making one from its template only when none is free; the caller
// places it, activates it and initialises it. Objects go back by being deactivated; nothing is
// destroyed during a level. The fighter queries scan a compact copy of the fighter lists, split by
// side (a fighter's side is its pool key, fixed when it is made), so a seeker reads only its foes.
class PoolManager : public engine::Behaviour {
public:
    static PoolManager* Instance();

    // Scene field: the templates of every kind.
    PoolTemplates templates;

    // --- Getters. The single-kind getters are templates so this header needs only the names of the
    // kinds' classes; callers include the class they ask for.
    template <class T = BulletController>
    T* GetBulletController() {
        return ComponentOf<T>(TakeSingle(SinglePool::Bullet));
    }
    template <class T = HealingSkillController>
    T* GetHealingSkillController() {
        return ComponentOf<T>(TakeSingle(SinglePool::Healing));
    }
    template <class T = SlammingSkillController>
    T* GetSlammingSkillController() {
        return ComponentOf<T>(TakeSingle(SinglePool::Slamming));
    }
    template <class T = LightningSkillController>
    T* GetLightningSkillController() {
        return ComponentOf<T>(TakeSingle(SinglePool::Lightning));
    }
    template <class T = CashEffectController>
    T* GetCashEffectController() {
        return ComponentOf<T>(TakeSingle(SinglePool::CashEffect));
    }
    template <class T = RocketBulletController>
    T* GetRocketBulletController(Varnholt::RocketBulletType bulletType) {
        return ComponentOf<T>(TakeRocket(bulletType));
    }

    // A map of a template drawn among the environment's; nullptr (logged) when it has none.
    MapController* GetMapController(Varnholt::EnvironmentType environmentType);
    // A bridge ground of a template drawn among all; nullptr (logged) when there is none.
    BridgeGroundController* GetBridgeGroundController();
    // A fighter of that exact name and side; nullptr when no template has them. A fresh life begins
    // with every hand-out, so handles taken on the previous life of a reused instance go stale.
    FighterController* GetFighterController(const std::string& fighterName,
                                            Varnholt::FighterType fighterType);
    bool HasFighterTemplate(const std::string& fighterName, Varnholt::FighterType fighterType) const;
    bool HasMapTemplate(Varnholt::EnvironmentType environmentType) const;

    // --- Queries.
    // The closest active foe of the seeker's side. Drones are seen only by rocket soldiers and the
    // rocket, drone and nuclear vehicles. Equal distances go to the later candidate. An enemy gets
    // nothing while its closest player fighter stands before the current map's z line.
    FighterController* FindClosestTarget(glm::vec3 pos, Varnholt::FighterType seekerType,
                                         FighterID seekerID) const;
    // Whether fighters of that kind can target drones at all.
    static bool CanTargetDrones(FighterID seekerID);
    std::vector<FighterController*> FindAllFightersInRadius(Varnholt::FighterType seekerType,
                                                            glm::vec3 checkPos, float radius) const;
    // The pooled fighter (active or not) whose own transform this is.
    FighterController* FindFighterController(const engine::Transform* trans) const;
    std::vector<FighterController*> FindActiveEnemyFighters() const;
    std::vector<FighterController*> FindActivePlayerFighters() const;
    // Same answers without allocating: `out` is cleared first and its storage reused.
    void FindActiveFighters(Varnholt::FighterType fighterType, std::vector<FighterController*>& out) const;
    int CountActiveFighters(Varnholt::FighterType fighterType) const;

    // --- The fighters of a pool list, every instance made and not destroyed, in creation order.
    const std::vector<FighterController*>& FighterList(FighterPool pool) const {
        return listFighter[static_cast<int>(pool)];
    }

    void Awake() override;
    void OnDestroy() override;
    // A pooled fighter's object is being destroyed: it leaves the lists, which never hold a freed one.
    void Forget(FighterController& fighter);

    static void ResetForTests();

private:
    enum class SinglePool { Bullet, Healing, Slamming, Lightning, CashEffect };

    template <class T>
    static T* ComponentOf(engine::GameObject* object) {
        return object ? object->GetComponent<T>() : nullptr;
    }

    engine::GameObject* TakeSingle(SinglePool pool);
    engine::GameObject* TakeRocket(Varnholt::RocketBulletType bulletType);
    // A new inactive instance at the origin with no rotation; nullptr (logged) for an unknown template.
    engine::GameObject* Make(const std::string& templateName) const;
    FighterController* MakeFighter(FighterPool pool, const FighterTemplate& from);
    void StartLife(FighterController& fighter) const;

    // Held by handle: an instance destroyed all the same leaves its list at the next hand-out instead
    // of being read, or handed out, after it is freed. Fighters leave theirs through Forget.
    template <class Part = engine::GameObject>
    struct Pooled {
        engine::ObjectRef object;
        Part* part = nullptr;
        int key = 0;  // index of its template (rockets)
    };
    template <class Part>
    static void DropDestroyed(std::vector<Pooled<Part>>& list) {
        std::erase_if(list, [](const Pooled<Part>& pooled) { return !pooled.object.Get(); });
    }
    std::array<std::vector<Pooled<>>, 5> listSingle;
    std::vector<Pooled<>> listRocketBulletController;
    std::vector<Pooled<MapController>> listMapController;
    std::vector<Pooled<BridgeGroundController>> listBridgeGroundController;
    std::array<std::vector<FighterController*>, FighterPoolCount> listFighter;
    std::unordered_map<const engine::Transform*, FighterController*> fighterByTransform;

    // The fighters of one side in the target search's order (drones from `droneStart` on), and in
    // the lists' order for the other queries. Positions and activity are read when asked, never kept.
    struct Candidate {
        const engine::GameObject* object;
        FighterController* fighter;
    };
    struct SideCandidates {
        std::vector<Candidate> targetOrder;
        std::size_t droneStart = 0;
        std::vector<Candidate> listOrder;
    };
    // Whether `sides` answers for that side: brought up to date, and no fighter of a third value.
    bool SidesHold(Varnholt::FighterType side) const;
    void RebuildSides() const;
    mutable std::array<SideCandidates, 2> sides;
    mutable bool sidesStale = true;
    mutable bool twoSides = true;

    static inline PoolManager* instance = nullptr;
    static inline engine::ObjectRef instanceObject;
};

}  // namespace Varnholt
