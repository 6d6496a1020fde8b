/*
 * Plays the stand state from both Start and OnEnable through one helper, which does nothing while
 * no animator is set.
 */
#include "interface/scenes/GirlsDisplayAnimateController.h"

#include "engine/Animator.h"

namespace Varnholt {

void GirlsDisplayAnimateController::Start() {
    PlayStand();
}

void GirlsDisplayAnimateController::OnEnable() {
    PlayStand();
}

void GirlsDisplayAnimateController::PlayStand() {
    if (characterAnimator) characterAnimator->Play(StandState);
}

}  // namespace Varnholt
