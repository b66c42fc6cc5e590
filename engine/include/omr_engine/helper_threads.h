#pragma once

#include <future>
#include <utility>

namespace kavrix::engine {

// Whether a run hands work to a helper thread. A helper shortens the run only on a processor
// that would otherwise idle; it also costs processor time (its start, a shared heap, colder
// caches), which runs side by side on every processor pay out of their throughput. Each of
// `concurrentRuns` runs then needs two of the machine's `processors`.
bool helperThreadHelps(int concurrentRuns, unsigned processors);

// `work` on a helper thread from now on, or, without a helper, on the caller's when its result
// is asked for.
template <class Work>
auto besideHelper(bool helperThread, Work&& work) {
    return std::async(helperThread ? std::launch::async : std::launch::deferred, std::forward<Work>(work));
}

}  // namespace kavrix::engine
