#pragma once

#include "interface/views/PlaceholderViewController.h"

namespace Varnholt {

// The fighter list; for now only its title.
class FighterViewController : public PlaceholderViewController {
public:
    static constexpr const char* TemplateName = "FighterView";
    static void RegisterTemplate();
};

}  // namespace Varnholt
