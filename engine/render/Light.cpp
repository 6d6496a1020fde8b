/*
 * Keeps a list of the lights that exist: each joins in its constructor and leaves in its
 * destructor, whether or not it is enabled.
 */
#include "engine/Light.h"

#include <algorithm>

#include "detail/EngineState.h"

namespace engine {
namespace {

std::vector<Light*>& Registry() {
    return detail::StateOf<std::vector<Light*>>(detail::Module::Lights);
}

}  // namespace

Light::Light() {
    Registry().push_back(this);
}
Light::~Light() {
    std::erase(Registry(), this);
}
const std::vector<Light*>& Light::All() {
    return Registry();
}

}  // namespace engine
