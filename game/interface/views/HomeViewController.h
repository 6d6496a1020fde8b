#pragma once

#include "interface/views/PlaceholderViewController.h"

namespace Varnholt {

// The home screen; for now only its title.
class HomeViewController : public PlaceholderViewController {
public:
    static constexpr const char* TemplateName = "HomeView";
    static void RegisterTemplate();
};

}  // namespace Varnholt
