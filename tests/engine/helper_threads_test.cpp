/*
 * Checks helperThreadHelps against a table of run and processor counts. The cases expect yes only
 * with at least two processors per run (8 runs: 16 will do, 15 won't), and no where either count
 * is zero.
 */
#include "omr_engine/helper_threads.h"

#include <gtest/gtest.h>

namespace kavrix::engine {
namespace {

TEST(HelperThreads, startOnlyWhereEveryRunHasAProcessorToSpare) {
    struct Case {
        int concurrentRuns;
        unsigned processors;
        bool helps;
    };
    const Case cases[] = {
        {1, 2, true},   {1, 16, true}, {8, 16, true},  {4, 8, true},  {1, 1, false},      {4, 4, false},
        {8, 15, false}, {3, 5, false}, {0, 16, false}, {1, 0, false}, {1024, 2048, true}, {1024, 2047, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(helperThreadHelps(c.concurrentRuns, c.processors), c.helps)
            << c.concurrentRuns << " runs on " << c.processors << " processors";
}

}  // namespace
}  // namespace kavrix::engine
