/*
 * Stores the screen size; a request for 0 by 720 becomes 1 by 720.
 */
#include "engine/Screen.h"

#include <algorithm>

namespace engine {

void Screen::SetSize(int newWidth, int newHeight) {
    width = std::max(1, newWidth);
    height = std::max(1, newHeight);
}

}  // namespace engine
