#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "foundation/Enums.h"
#include "foundation/FighterKinds.h"
#include "foundation/configs/FighterParams.h"
#include "foundation/configs/FighterParamsUtilities.h"
#include "interface/panels/UpgradePanelController.h"

// The upgrade panels, one per kind (foundation/FighterKinds.h). They differ only in their kind, their
// stat getter and their rows:
// bullet fighters show accuracy and bullets per minute, rocket fighters the damage radius and
// rockets per minute, the flamethrower its fuel and fuel recovery, the melee soldier no range
// row and its attack speed.
namespace Varnholt {

inline std::vector<StatValue> PanelStats(const BulletFighterParams& p) {
    return {{"HealthAmount", p.HealthAmount()},
            {"DamageAmount", p.DamageAmount()},
            {"RangeAmount", p.RangeAmount()},
            {"AccuracyAmount", p.AccuracyAmount()},
            {"BulletPerMinute", static_cast<double>(p.BulletPerMinute()), true}};
}

inline std::vector<StatValue> PanelStats(const LauncherFighterParams& p) {
    return {{"HealthAmount", p.HealthAmount()},
            {"DamageAmount", p.DamageAmount()},
            {"RangeAmount", p.RangeAmount()},
            {"DamageRadius", p.DamageRadius()},
            {"RocketPerMinute", static_cast<double>(p.RocketPerMinute()), true}};
}

inline std::vector<StatValue> PanelStats(const FlamethrowerSoldierParams& p) {
    return {{"HealthAmount", p.HealthAmount()},
            {"DamageAmount", p.DamageAmount()},
            {"RangeAmount", p.RangeAmount()},
            {"FuelAmount", p.FuelAmount()},
            {"FuelRecover", p.FuelRecover()}};
}

inline std::vector<StatValue> PanelStats(const MeleeAttackSoldierParams& p) {
    return {{"HealthAmount", p.HealthAmount()},
            {"DamageAmount", p.DamageAmount()},
            {"AccuracyAmount", p.AccuracyAmount()},
            {"AttackSpeed", p.AttackSpeed()}};
}

// A panel of one kind, whose stats come from that kind's parameter getter.
template <FighterID KindValue, class Params, std::optional<Params> (*Getter)(std::string_view, int)>
class FighterPanelController : public UpgradePanelController {
public:
    static constexpr Varnholt::FighterID PanelKind = KindValue;

    Varnholt::FighterID Kind() const override { return KindValue; }

    std::optional<std::vector<StatValue>> Stats(const std::string& fighterName, int level) const override {
        std::optional<Params> params = Getter(fighterName, level);
        if (!params) return std::nullopt;
        return PanelStats(*params);
    }

    std::vector<std::string_view> StatNames() const override {
        std::vector<std::string_view> names;
        for (const StatValue& value : PanelStats(Params{})) names.push_back(value.stat);
        return names;
    }
};

// The melee panel refreshes fully after an unlock and checks the driver and the level itself.
class MeleeAttackSoldierPanelController
    : public FighterPanelController<FighterID::Melee_Soldier, MeleeAttackSoldierParams,
                                    &Utilities::GetMeleeAttackSoldierParams> {
public:
    void OnClickUnlock();
    void OnClickUpgrade();
    void OnClickUnlockButton() override { OnClickUnlock(); }
    void OnClickUpgradeButton() override { OnClickUpgrade(); }
};

// The panel the kind table names for a kind, or the plain panel of its stats.
template <class Classes>
using PanelOf =
    std::conditional_t<std::is_void_v<typename Classes::Panel>,
                       FighterPanelController<Classes::id, typename Classes::Params, Classes::GetParams>,
                       typename Classes::Panel>;
template <FighterID Id>
using KindPanel = PanelOf<std::tuple_element_t<static_cast<std::size_t>(Id), FighterKindClassList>>;

}  // namespace Varnholt
