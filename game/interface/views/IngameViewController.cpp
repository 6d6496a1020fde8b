#include "interface/views/IngameViewController.h"

#include "engine/Scene.h"

namespace Varnholt {

void IngameViewController::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        PlaceholderViewController::Build<IngameViewController>(root, ViewType::INGAME_VIEW, "Battle");
    });
}

}  // namespace Varnholt
