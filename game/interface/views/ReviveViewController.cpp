#include "interface/views/ReviveViewController.h"

#include "engine/Scene.h"

namespace Varnholt {

void ReviveViewController::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        PlaceholderViewController::Build<ReviveViewController>(root, ViewType::REVIVE_VIEW, "Revive");
    });
}

}  // namespace Varnholt
