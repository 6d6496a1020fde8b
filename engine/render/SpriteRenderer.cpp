/*
 * Lists the living sprite renderers in the engine state: constructing one adds it, destroying one
 * removes it, and callers read that same live list by reference.
 */
#include "engine/SpriteRenderer.h"

#include <algorithm>

#include "detail/EngineState.h"

namespace engine {
namespace {

std::vector<SpriteRenderer*>& Registry() {
    return detail::StateOf<std::vector<SpriteRenderer*>>(detail::Module::SpriteRenderers);
}

}  // namespace

SpriteRenderer::SpriteRenderer() {
    Registry().push_back(this);
}
SpriteRenderer::~SpriteRenderer() {
    std::erase(Registry(), this);
}
const std::vector<SpriteRenderer*>& SpriteRenderer::All() {
    return Registry();
}

}  // namespace engine
