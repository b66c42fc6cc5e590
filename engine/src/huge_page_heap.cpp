#include "omr_engine/huge_page_heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace kavrix::engine {
namespace {

constexpr std::uintptr_t hugePageBytes = std::uintptr_t{2} << 20;
// Larger than what is left at the top of a heap that has only served start-up: asking for it
// makes the heap grow now, by the reserve with it.
constexpr std::size_t growthProbeBytes = std::size_t{1} << 20;
// glibc's own padding of each growth of the heap.
constexpr std::size_t defaultTopPad = std::size_t{128} << 10;

}  // namespace

void reserveHugePageHeap(std::size_t bytes) {
    ::mallopt(M_TOP_PAD, static_cast<int>(bytes));
    void* probe = std::malloc(growthProbeBytes);
    const auto from = (reinterpret_cast<std::uintptr_t>(probe) + hugePageBytes - 1) & ~(hugePageBytes - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(::sbrk(0));
    ::mallopt(M_TOP_PAD, static_cast<int>(defaultTopPad));
    if (probe != nullptr && end > from) ::madvise(reinterpret_cast<void*>(from), end - from, MADV_HUGEPAGE);
    // Freed, the probe joins the free top of the heap, which is the reserve.
    std::free(probe);
}

}  // namespace kavrix::engine
