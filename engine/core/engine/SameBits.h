#pragma once

#include <cstring>
#include <type_traits>

namespace engine {

// Whether two values hold the very same bytes, for answers kept for the very same question. Where
// bits and values disagree (0 against -0, a NaN against itself) the caller at worst works the
// answer out again.
template <typename T>
bool SameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace engine
