#pragma once

#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Behaviour.h"
#include "engine/LayerMask.h"
#include "foundation/Enums.h"

namespace engine {
class SpriteRenderer;
}

namespace Varnholt {

class FighterController;

// The deploy marker: a ground sprite under the finger while a deploy slot is dragged over the
// battlefield. Its size shows the room the dragged kind takes, its colour whether the spot is free;
// on release the level flow has it create the player fighter there.
class FighterSpawner : public engine::Behaviour {
public:
    // Scene fields.
    glm::vec4 redColor{1.0f, 0.0f, 0.0f, 1.0f};    // blocked spot
    glm::vec4 whiteColor{1.0f, 1.0f, 1.0f, 1.0f};  // free spot
    engine::SpriteRenderer* maskSprite = nullptr;  // a child whose scale shows the kind's size
    engine::LayerMask groundLayer;
    engine::LayerMask obstacleLayer;
    engine::LayerMask enemyFighterLayer;
    engine::LayerMask playerFighterLayer;

    // The sprite's local scale and the free-spot radius of a kind.
    static glm::vec3 MarkScale(FighterID fighterID);
    static float CheckRadius(FighterID fighterID);

    void UpdateMarkSprite(FighterID fighterID);
    // Free when no fighter or obstacle is within the kind's radius and some ground is; colours the
    // sprite white when free, red otherwise.
    bool IsAbleToCreateFighter(FighterID fighterID);
    // Places a pooled player fighter of that name on the marker facing world forward, activates it,
    // and starts it with OnInit and AttackTarget. nullptr, with an error and nothing played, when
    // no template has that name: the caller must then not count a deploy.
    FighterController* CreateFighter(const std::string& fighterName, FighterID fighterID);
};

}  // namespace Varnholt
