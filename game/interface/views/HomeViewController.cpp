#include "interface/views/HomeViewController.h"

#include "engine/Scene.h"

namespace Varnholt {

void HomeViewController::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        PlaceholderViewController::Build<HomeViewController>(root, ViewType::HOME_VIEW, "Home");
    });
}

}  // namespace Varnholt
