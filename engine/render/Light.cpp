#include "engine/Light.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<Light*>& Registry() {
    static std::vector<Light*> lights;
    return lights;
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
