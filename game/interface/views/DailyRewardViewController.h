#pragma once

#include "interface/views/PlaceholderViewController.h"

namespace Varnholt {

// The daily reward; for now only its title.
class DailyRewardViewController : public PlaceholderViewController {
public:
    static constexpr const char* TemplateName = "DailyRewardView";
    static void RegisterTemplate();
};

}  // namespace Varnholt
