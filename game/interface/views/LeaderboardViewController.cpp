#include "interface/views/LeaderboardViewController.h"

#include "engine/Scene.h"

namespace Varnholt {

void LeaderboardViewController::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        PlaceholderViewController::Build<LeaderboardViewController>(root, ViewType::LEADERBOARD_VIEW,
                                                                    "Leaderboard");
    });
}

}  // namespace Varnholt
