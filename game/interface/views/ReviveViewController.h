#pragma once

#include "interface/views/PlaceholderViewController.h"

namespace Varnholt {

// The revive offer; for now only its title.
class ReviveViewController : public PlaceholderViewController {
public:
    static constexpr const char* TemplateName = "ReviveView";
    static void RegisterTemplate();
};

}  // namespace Varnholt
