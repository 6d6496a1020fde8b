/*
 * Limits the fill amount to 0..1, so 1.5 reads as 1.
 */
#include "engine/Image.h"

#include <algorithm>

namespace engine {

float Image::ClampedFillAmount() const {
    return std::clamp(fillAmount, 0.0f, 1.0f);
}

}  // namespace engine
