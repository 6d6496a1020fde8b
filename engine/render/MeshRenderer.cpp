/*
 * Keeps the shared list of mesh renderers in the engine state and removes each one on destruction.
 */
#include "engine/MeshRenderer.h"

#include <algorithm>

#include "detail/EngineState.h"

namespace engine {

std::vector<MeshRenderer*>& MeshRenderer::Registry() {
    return detail::StateOf<std::vector<MeshRenderer*>>(detail::Module::MeshRenderers);
}

MeshRenderer::~MeshRenderer() {
    std::erase(Registry(), this);
}

}  // namespace engine
