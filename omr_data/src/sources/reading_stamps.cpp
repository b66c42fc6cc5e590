#include "sources/reading_stamps.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace kavrix {

std::int64_t microsSinceEpoch() {
    using namespace std::chrono;
    // Readers run side by side: two of them in one microsecond would write the same cache file
    // names, and one would read the other's sheet. Each call gets a later number than the last.
    static std::atomic<std::int64_t> last{0};
    const std::int64_t now = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    std::int64_t previous = last.load();
    std::int64_t stamp = std::max(now, previous + 1);
    while (!last.compare_exchange_weak(previous, stamp)) stamp = std::max(now, previous + 1);
    return stamp;
}

std::string pathStem(const std::string& path) {
    const auto separator = path.find_last_of("/\\");
    const std::string name = separator == std::string::npos ? path : path.substr(separator + 1);
    const auto dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) {
        return name;
    }
    return name.substr(0, dot);
}

}  // namespace kavrix
