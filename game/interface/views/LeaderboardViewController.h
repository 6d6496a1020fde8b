#pragma once

#include "interface/views/PlaceholderViewController.h"

namespace Varnholt {

// The leaderboard; for now only its title.
class LeaderboardViewController : public PlaceholderViewController {
public:
    static constexpr const char* TemplateName = "LeaderboardView";
    static void RegisterTemplate();
};

}  // namespace Varnholt
