#pragma once

#include <cstddef>

namespace kavrix::engine {

// Lets the kernel back the next `bytes` of the heap with 2 MiB pages: a run fills tens of
// megabytes of fresh memory, which in 4 KiB pages costs thousands of page faults (5-10 ms of a
// small sheet's run). Only address space is set aside; pages come as they are touched. Call it
// before the heap first grows large, with `bytes` below the heap's trim threshold (a larger free
// top is handed back at once); where the kernel has no such pages it changes nothing.
void reserveHugePageHeap(std::size_t bytes);

}  // namespace kavrix::engine
