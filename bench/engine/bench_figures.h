#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace kavrix::bench {

// The middle value (the mean of the two middle ones for an even count); 0 for none.
inline double median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
}

// A share as a fixed-width column ("  98.20%"), or a dash where there is nothing to share.
inline std::string percent(long part, long whole) {
    if (whole <= 0) return "    -  ";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%6.2f%%", 100.0 * static_cast<double>(part) / static_cast<double>(whole));
    return buffer;
}

}  // namespace kavrix::bench
