#include "omr_engine/huge_page_heap.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace kavrix::engine {
namespace {

bool hugePagesOffered() {
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes;
    std::getline(setting, modes);
    return !modes.empty() && modes.find("[never]") == std::string::npos;
}

// The kernel's word on the mapping that holds `address`: whether it may back it with huge pages.
bool mayTakeHugePages(const void* address) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream maps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(maps, line);) {
        std::uintptr_t start = 0, end = 0;
        char dash = 0;
        if (std::istringstream header(line); header >> std::hex >> start >> dash >> end && dash == '-') {
            inside = start <= at && at < end;
        } else if (inside && line.rfind("THPeligible:", 0) == 0) {
            return line.find('1') != std::string::npos;
        }
    }
    return false;
}

// The test runs in a process of its own: the reserve must be the heap's first large growth.
TEST(HugePageHeap, blocksTakenAfterTheReserveMayLieOnHugePages) {
    if (!hugePagesOffered()) GTEST_SKIP() << "the kernel offers no transparent huge pages";
    // As the engine runs: image-sized blocks come from the heap and stay there when freed.
    constexpr int heapBlockLimit = 64 << 20;
    ::mallopt(M_MMAP_THRESHOLD, heapBlockLimit);
    ::mallopt(M_TRIM_THRESHOLD, heapBlockLimit);
    reserveHugePageHeap(std::size_t{32} << 20);
    void* image = std::malloc(std::size_t{8} << 20);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(mayTakeHugePages(static_cast<char*>(image) + (std::size_t{4} << 20)));
    std::free(image);
}

}  // namespace
}  // namespace kavrix::engine
