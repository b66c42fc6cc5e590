#pragma once

namespace kavrix::engine {

// Whether a run hands work to a helper thread. A helper shortens the run only on a processor
// that would otherwise idle; it also costs processor time (its start, a shared heap, colder
// caches), which runs side by side on every processor pay out of their throughput. Each of
// `concurrentRuns` runs then needs two of the machine's `processors`.
bool helperThreadHelps(int concurrentRuns, unsigned processors);

}  // namespace kavrix::engine
