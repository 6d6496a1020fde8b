/*
 * Commits coin changes first and animates them afterwards. The add and remove methods note the
 * value on screen, store the new amount and hand both to StartCount, which replaces that counter's
 * running routine. While the routine runs it fills an optional shown value; once that is empty
 * again, the counter falls back to the committed amount.
 */
#include "foundation/CoinManager.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/Random.h"
#include "engine/Time.h"
#include "foundation/EasyType.h"
#include "foundation/PlayerDataHandler.h"
#include "foundation/RecordFields.h"
#include "foundation/ServicesManager.h"
#include "foundation/SoundManager.h"
#include "foundation/Utilities.h"

namespace Varnholt {

void CoinSettings::Read(engine::AssetReader& reader) {
    constexpr std::int64_t most = std::numeric_limits<std::int32_t>::max();
    records::ReportUnknownFields(reader, {"initialCoins", "minRewardedCoins", "maxRewardedCoins"});
    records::ReadInt(reader, "initialCoins", initialCoins, 0, most);
    records::ReadInt(reader, "minRewardedCoins", minRewardedCoins, 0, most);
    records::ReadInt(reader, "maxRewardedCoins", maxRewardedCoins, 0, most);
    // Needs both ends already read, since it compares them.
    records::MendExclusiveRange(reader, "maxRewardedCoins", minRewardedCoins, maxRewardedCoins);
}

void CoinManager::Configure(const CoinSettings& settings) {
    initialCoins = settings.initialCoins;
    minRewardedCoins = settings.minRewardedCoins;
    maxRewardedCoins = settings.maxRewardedCoins;
}

std::int32_t CoinManager::TotalCoins() const {
    return PlayerDataHandler::GetTotalCoin();
}

std::int32_t CoinManager::DisplayedTotalCoins() const {
    return shownTotal ? *shownTotal : TotalCoins();
}

std::int32_t CoinManager::DisplayedCollectedCoins() const {
    return shownCollected ? *shownCollected : collectedCoins;
}

std::int32_t CoinManager::GetRewardedCoins() const {
    // Integer division drops the remainder: a draw of 137 gives 27, then 135. With the range 100
    // to 150 the highest draw, 149, gives 145.
    return engine::Random::Range(minRewardedCoins, maxRewardedCoins) / 5 * 5;
}

void CoinManager::AddTotalCoins(std::int32_t amount, float delay) {
    // Must be read before the total is saved. With no count running, the displayed value is the
    // saved one, so reading it later would give the new total and leave nothing to count.
    std::int32_t shown = DisplayedTotalCoins();
    std::int32_t total = Utilities::SaturatingAdd(TotalCoins(), amount);
    PlayerDataHandler::UpdateTotalCoin(total);
    StartCount(Counter::Total, shown, total, delay);
}

void CoinManager::RemoveTotalCoins(std::int32_t amount, float delay) {
    std::int32_t shown = DisplayedTotalCoins();
    std::int32_t total = Utilities::SaturatingSubtract(TotalCoins(), amount);
    PlayerDataHandler::UpdateTotalCoin(total);
    StartCount(Counter::Total, shown, total, delay);
}

void CoinManager::AddCollectedCoins(std::int32_t amount, float delay) {
    std::int32_t shown = DisplayedCollectedCoins();
    collectedCoins = Utilities::SaturatingAdd(collectedCoins, amount);
    StartCount(Counter::Collected, shown, collectedCoins, delay);
}

void CoinManager::SetCollectedCoins(std::int32_t amount) {
    // The running count has to stop before the shown value is cleared, or its next frame would
    // write an old amount over the new one.
    StopRoutine(std::exchange(collectedCount, {}));
    shownCollected.reset();
    collectedCoins = amount;
}

void CoinManager::OnDisable() {
    // Stopped counts would leave their counters frozen mid-way; show the committed values.
    StopRoutine(std::exchange(totalCount, {}));
    StopRoutine(std::exchange(collectedCount, {}));
    shownTotal.reset();
    shownCollected.reset();
}

// Returns a reference, so the same counting code can set or clear the state of either counter.
std::optional<std::int32_t>& CoinManager::Shown(Counter counter) {
    return counter == Counter::Total ? shownTotal : shownCollected;
}

engine::RoutineId& CoinManager::Running(Counter counter) {
    return counter == Counter::Total ? totalCount : collectedCount;
}

void CoinManager::StartCount(Counter counter, std::int32_t startCoins, std::int32_t endCoins, float delay) {
    // A newer count takes over from wherever the shown value is, towards the newest total.
    StopRoutine(std::exchange(Running(counter), {}));
    Shown(counter).reset();
    // Collected coins without a delay get no routine, and with the shown value just cleared the
    // counter jumps to the new amount. The total still counts when its delay is 0.
    if (delay == 0 && counter == Counter::Collected) return;
    if (!IsActiveAndEnabled()) return;  // no routine can run: the counter shows the total at once
    Running(counter) = StartRoutine(CRUpdateCoins(counter, startCoins, endCoins, delay));
}

engine::Routine CoinManager::CRUpdateCoins(Counter counter, std::int32_t startCoins, std::int32_t endCoins,
                                           float delay) {
    // Holds the old value on screen during the delay, because the committed amount has already
    // changed.
    Shown(counter) = startCoins;
    co_await engine::WaitForSeconds(delay);
    // Only a rising count makes a sound; spending coins counts down silently.
    if (startCoins < endCoins) PlayRewardedSound();
    float start = static_cast<float>(startCoins);
    float end = static_cast<float>(endCoins);
    float t = 0;
    while (t < CountSeconds) {
        t += engine::Time::DeltaTime();
        // The progress is clamped before easing: past 1 the quadratic turns back down.
        float progress = std::clamp(t / CountSeconds, 0.0f, 1.0f);
        float eased = std::clamp(EasyType::MatchedLerpType(LerpType::EaseOutQuad, progress), 0.0f, 1.0f);
        // Counting from 200 to 240, half the time gives progress 0.5, eased 0.75, and 230 is
        // shown.
        Shown(counter) = Utilities::RoundToInt32(eased * (end - start) + start);
        co_await engine::NextFrame();
    }
    // From here the counter shows the committed integer again, so float rounding of large amounts
    // in the steps above does not last.
    Shown(counter).reset();
    Running(counter) = {};
}

void CoinManager::PlayRewardedSound() {
    // Counted before the lookup, so the number rises even when there is no sound service to play
    // it.
    rewardedSoundsPlayed++;
    if (SoundManager* sound =
            ServicesManager::Instance() ? ServicesManager::Instance()->SoundManager() : nullptr)
        sound->PlaySound(sound->Rewarded());
}

}  // namespace Varnholt
