#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Varnholt {

// The value below which `share` (0..1) of `values` lie, nearest rank; 0 when there are none.
inline double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    std::size_t index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

}  // namespace Varnholt
