#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A set of the 32 physics layers, one bit per layer (bit n is layer n). It converts to and from its
// bits, so scene values and constants combine with | and &.
struct LayerMask {
    std::uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(std::uint32_t bits) : value(bits) {}  // NOLINT: implicit on purpose
    constexpr operator std::uint32_t() const { return value; }

    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && ((value >> layer) & 1u) != 0;
    }

    // The index registered under `name` with Physics::SetLayerName, or -1.
    static int NameToLayer(std::string_view name);
    // The name of a layer, empty when it has none.
    static std::string LayerToName(int layer);
    // The mask of the named layers; an unknown name adds nothing and is logged.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    static LayerMask GetMask(const std::vector<std::string>& names);
};

}  // namespace engine
