#pragma once

#include "interface/views/PlaceholderViewController.h"

namespace Varnholt {

// The end of a level; for now only its title.
class EndGameViewController : public PlaceholderViewController {
public:
    static constexpr const char* TemplateName = "EndGameView";
    static void RegisterTemplate();
};

}  // namespace Varnholt
