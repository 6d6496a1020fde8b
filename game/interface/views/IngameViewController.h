#pragma once

#include "interface/views/PlaceholderViewController.h"

namespace Varnholt {

// The battle screen; for now only its title.
class IngameViewController : public PlaceholderViewController {
public:
    static constexpr const char* TemplateName = "IngameView";
    static void RegisterTemplate();
};

}  // namespace Varnholt
