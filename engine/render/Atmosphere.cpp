/*
 * Keeps a list of the atmospheres that exist, which each joins in its constructor and leaves in
 * its destructor. Current takes the earliest created one that is active and whose owner is not
 * destroyed, or gives nullptr.
 */
#include "engine/Atmosphere.h"

#include <algorithm>

#include "detail/EngineState.h"
#include "engine/GameObject.h"

namespace engine {
namespace {

std::vector<Atmosphere*>& Registry() {
    return detail::StateOf<std::vector<Atmosphere*>>(detail::Module::Atmospheres);
}

}  // namespace

Atmosphere::Atmosphere() {
    Registry().push_back(this);
}
Atmosphere::~Atmosphere() {
    std::erase(Registry(), this);
}
const std::vector<Atmosphere*>& Atmosphere::All() {
    return Registry();
}
const Atmosphere* Atmosphere::Current() {
    for (const Atmosphere* atmosphere : Registry())
        if (atmosphere->IsActiveAndEnabled() && !atmosphere->Owner().IsDestroyed()) return atmosphere;
    return nullptr;
}

}  // namespace engine
