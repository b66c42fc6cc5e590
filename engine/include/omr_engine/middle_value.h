#pragma once

#include <algorithm>
#include <vector>

namespace kavrix::engine {

// The value in the middle of `values` once ordered (of an even count the upper of the two middle
// ones), or zero when there are none. Works on its own copy, so the caller's order stays.
template <typename T>
T middleValue(std::vector<T> values) {
    if (values.empty()) return T{};
    const auto middle = values.begin() + static_cast<long>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

}  // namespace kavrix::engine
