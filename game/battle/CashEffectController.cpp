#include "battle/CashEffectController.h"

#include <algorithm>
#include <string>

#include "battle/BattleSound.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "foundation/CoinManager.h"
#include "foundation/ServicesManager.h"

namespace Varnholt {

void CashEffectController::AddCollectedCoins(int amount) {
    ServicesManager* services = ServicesManager::Instance();
    if (CoinManager* coins = services ? services->CoinManager() : nullptr)
        coins->AddCollectedCoins(amount, 0);
}

void CashEffectController::OnInit(int amount, glm::vec2 targetPos) {
    StopAllRoutines();
    cashAmount = std::max(0, amount);
    uncountedCoins = cashAmount;
    if (canvasGroup) canvasGroup->alpha = 1;
    // A char, not "+": GCC 12 at -O3 warns falsely (-Wrestrict) on a one-letter literal.
    if (cashText) cashText->text = '+' + std::to_string(cashAmount);
    StartRoutine(CRMove(targetPos));
}

engine::Routine CashEffectController::CRMove(glm::vec2 targetPos) {
    glm::vec2 start = rectTransform ? rectTransform->anchoredPosition : glm::vec2(0.0f);
    float t = 0;
    while (t < FlightSeconds) {
        t += engine::Time::DeltaTime();
        if (rectTransform)
            rectTransform->anchoredPosition = start + (targetPos - start) * std::min(t / FlightSeconds, 1.0f);
        co_await engine::NextFrame();
    }
    if (canvasGroup) canvasGroup->alpha = 0;
    for (int i = 0; i < cashAmount; i++) {
        PlayBattleSound([](SoundManager& sound) { return sound.CollectCash(); });
        uncountedCoins--;
        AddCollectedCoins(1);
        co_await engine::WaitForSeconds(CoinSeconds);
    }
    Owner().SetActive(false);
}

void CashEffectController::OnDisable() {
    if (uncountedCoins > 0) {
        int rest = uncountedCoins;
        uncountedCoins = 0;
        AddCollectedCoins(rest);
    }
    // Switched off with its parent: free it by itself, so the pool can hand it out again and it
    // never shows up stale when the parent comes back.
    Owner().SetActive(false);
}

}  // namespace Varnholt
