#include "engine/MeshRenderer.h"

#include <algorithm>

namespace engine {

std::vector<MeshRenderer*>& MeshRenderer::Registry() {
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}

MeshRenderer::~MeshRenderer() {
    std::erase(Registry(), this);
}

}  // namespace engine
