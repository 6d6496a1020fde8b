#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/Behaviour.h"
#include "engine/Routine.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace Varnholt {

// The "+N" label of a cash drop: the in-game view parents it, puts it where the enemy fell and
// activates it; OnInit flies it to the coin counter in 0.5 s, hides it, then counts its coins into
// the level's collected coins one every 0.05 s with a tick each, and frees it for its pool.
//
// A label switched off before it has counted everything (the in-game view closing mid-flight)
// credits the rest at once and frees itself, so no coin is lost and no stale label shows up when
// the view opens again.
class CashEffectController : public engine::Behaviour {
public:
    static constexpr float FlightSeconds = 0.5f;
    static constexpr float CoinSeconds = 0.05f;

    // Scene fields.
    engine::RectTransform* rectTransform = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::Text* cashText = nullptr;

    engine::RectTransform* RectTransform() const { return rectTransform; }

    // targetPos is in the same space as the label's anchored position. A negative amount counts as 0.
    void OnInit(int amount, glm::vec2 targetPos);

    int CashAmount() const { return cashAmount; }
    // Coins of this pickup not yet added to the collected coins.
    int UncountedCoins() const { return uncountedCoins; }

    void OnDisable() override;

private:
    engine::Routine CRMove(glm::vec2 targetPos);
    static void AddCollectedCoins(int amount);

    int cashAmount = 0;
    int uncountedCoins = 0;
};

}  // namespace Varnholt
