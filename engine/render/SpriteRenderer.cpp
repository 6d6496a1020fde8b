#include "engine/SpriteRenderer.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<SpriteRenderer*>& Registry() {
    static std::vector<SpriteRenderer*> sprites;
    return sprites;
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
