#include "interface/views/DailyRewardViewController.h"

#include "engine/Scene.h"

namespace Varnholt {

void DailyRewardViewController::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        PlaceholderViewController::Build<DailyRewardViewController>(root, ViewType::DAILY_REWARD_VIEW,
                                                                    "Daily Reward");
    });
}

}  // namespace Varnholt
