#include "interface/views/EndGameViewController.h"

#include "engine/Scene.h"

namespace Varnholt {

void EndGameViewController::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        PlaceholderViewController::Build<EndGameViewController>(root, ViewType::ENDGAME_VIEW, "Level End");
    });
}

}  // namespace Varnholt
