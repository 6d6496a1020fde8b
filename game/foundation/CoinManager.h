#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Routine.h"

namespace engine {
class AssetReader;
}

namespace Varnholt {

// The designers' coin settings for the coin service.
struct CoinSettings {
    static constexpr std::string_view ClassName = "CoinSettings";
    static constexpr const char* AssetName = "Settings/CoinSettings";

    int initialCoins = 0;        // a new player's total [Limit: >= 0]
    int minRewardedCoins = 100;  // free-coins reward, lower end [Limit: >= 0]
    int maxRewardedCoins = 150;  // upper end, excluded [Limit: > minRewardedCoins]
    void Read(engine::AssetReader& reader);
};

// The one place where coin amounts change: the saved total and the coins collected in the
// current battle. A change is committed at once (the total is saved in the same call); only what
// the counters show then counts from the old value to the new one over a quarter of a second.
// So two counts that overlap never lose or invent coins, and a price check against TotalCoins
// never sees a value in the middle of a count. Views show the Displayed... values.
class CoinManager : public engine::Behaviour {
public:
    static constexpr float CountSeconds = 0.25f;

    void Configure(const CoinSettings& settings);
    std::int32_t InitialCoins() const { return initialCoins; }

    // The committed saved total; every price check uses this.
    std::int32_t TotalCoins() const;
    // What a coin counter shows: the total while a count runs, else TotalCoins.
    std::int32_t DisplayedTotalCoins() const;
    // The committed coins of this battle (never saved).
    std::int32_t CollectedCoins() const { return collectedCoins; }
    std::int32_t DisplayedCollectedCoins() const;

    // A free-coins reward: a draw in [minRewardedCoins, maxRewardedCoins) rounded down to a
    // multiple of 5.
    std::int32_t GetRewardedCoins() const;

    // Totals saturate at the 32-bit limits. A delay postpones only the count shown, not the
    // change, and the reward sound plays when the count starts rising.
    void AddTotalCoins(std::int32_t amount, float delay);
    // Callers check TotalCoins against the price first; the total may go below zero otherwise.
    void RemoveTotalCoins(std::int32_t amount, float delay);
    // With delay 0 the counter jumps without a sound (each picked-up coin calls this).
    void AddCollectedCoins(std::int32_t amount, float delay);
    // At once, without counting (0 when a battle starts).
    void SetCollectedCoins(std::int32_t amount);

    // How often the rising count's reward sound was asked for.
    int RewardedSoundsPlayed() const { return rewardedSoundsPlayed; }

    void OnDisable() override;

private:
    enum class Counter { Total, Collected };

    void StartCount(Counter counter, std::int32_t startCoins, std::int32_t endCoins, float delay);
    engine::Routine CRUpdateCoins(Counter counter, std::int32_t startCoins, std::int32_t endCoins,
                                  float delay);
    std::optional<std::int32_t>& Shown(Counter counter);
    engine::RoutineId& Running(Counter counter);
    void PlayRewardedSound();

    std::int32_t initialCoins = 0;
    std::int32_t minRewardedCoins = 100;
    std::int32_t maxRewardedCoins = 150;
    std::int32_t collectedCoins = 0;

    // Values shown while a count runs; empty means "show the committed value".
    std::optional<std::int32_t> shownTotal;
    std::optional<std::int32_t> shownCollected;
    engine::RoutineId totalCount;
    engine::RoutineId collectedCount;
    int rewardedSoundsPlayed = 0;
};

}  // namespace Varnholt
