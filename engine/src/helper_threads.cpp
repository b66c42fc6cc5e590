/*
 * Allows a helper thread when every concurrent run can have two processors.
 */
#include "omr_engine/helper_threads.h"

namespace kavrix::engine {

bool helperThreadHelps(int concurrentRuns, unsigned processors) {
    return concurrentRuns >= 1 && 2ULL * static_cast<unsigned>(concurrentRuns) <= processors;
}

}  // namespace kavrix::engine
