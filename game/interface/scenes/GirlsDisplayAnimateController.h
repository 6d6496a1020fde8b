#pragma once

#include "engine/Behaviour.h"

namespace engine {
class Animator;
}

namespace Varnholt {

// Keeps a displayed character in its standing animation: the stand starts over whenever the
// component starts or is enabled again.
class GirlsDisplayAnimateController : public engine::Behaviour {
public:
    static constexpr const char* StandState = "WTD_Stand";

    engine::Animator* characterAnimator = nullptr;

    void Start() override;
    void OnEnable() override;

private:
    void PlayStand();
};

}  // namespace Varnholt
