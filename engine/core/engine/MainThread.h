#pragma once

#include <functional>

namespace engine {

// Work from other threads reaches scene objects only through this queue, drained once per frame.
class MainThread {
public:
    static void Post(std::function<void()> work);
    static bool IsMainThread();
    static void Drain();
    static void Reset();
};

}  // namespace engine
