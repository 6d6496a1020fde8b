#pragma once

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "interface/views/ViewLayout.h"

namespace engine {
class AssetReader;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Varnholt {

// The designers' look of one map's progress item (part of resources/UI/IngameView.json).
struct MapItemLayout {
    glm::vec2 size{220.0f, 110.0f};  // canvas units [Limit: 1..2000]
    ImageLayout dotFrame;            // the dot's empty look
    glm::vec4 dotColor{1.0f, 0.8f, 0.2f, 1.0f};
    ImageLayout progressPanel;  // the bar's frame towards the next map
    glm::vec4 progressColor{0.3f, 0.85f, 0.35f, 1.0f};
    TextLayout enemyText;

    void Read(engine::AssetReader& reader);
};

// One map of the level in the in-game view's progress row: the enemies left, a dot that fills
// when the battle reaches the map and a bar that fills when the map is cleared.
class MapItemController : public engine::Behaviour {
public:
    static constexpr float ProgressSeconds = 1.0f;
    static constexpr float DotDelaySeconds = 1.0f;
    static constexpr float DotSeconds = 0.5f;

    // Set by the template.
    engine::Text* enemyText = nullptr;
    engine::Image* dotSlider = nullptr;
    engine::Image* progressSlider = nullptr;
    engine::Image* progressPanel = nullptr;
    int totalEnemy = 0;

    // The first item starts reached; the last has no bar.
    void OnInit(int enemyAmount, bool firstItem, bool lastItem);
    // The count left; at 0 the bar fills over a second.
    void UpdateDestroyedEnemy(int activeEnemies);
    // The dot fills after a second's wait.
    void UpdateDotSlider();

    static MapItemController* Build(engine::GameObject& root, const MapItemLayout& layout);

private:
    engine::Routine CRUpdateProgress();
    engine::Routine CRUpdateDot();

    engine::RoutineId progressRoutine;
    engine::RoutineId dotRoutine;
};

}  // namespace Varnholt
