#include "interface/views/FighterViewController.h"

#include "engine/Scene.h"

namespace Varnholt {

void FighterViewController::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        PlaceholderViewController::Build<FighterViewController>(root, ViewType::FIGHTER_VIEW, "Fighters");
    });
}

}  // namespace Varnholt
