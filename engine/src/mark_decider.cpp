#include "omr_engine/mark_decider.h"

#include <algorithm>
#include <numeric>

namespace kavrix::engine {

RowDecision decideRow(std::span<const float> levels, const MarkParameters& p, std::span<const float> faintLevels)
{
    RowDecision decision;
    if (levels.empty()) return decision;
    const auto faintAt = [&](int i) {
        return static_cast<size_t>(i) < faintLevels.size() ? faintLevels[static_cast<size_t>(i)] : p.faintLevel;
    };
    const auto faintOnes = [&](auto keep) {
        std::vector<int> out;
        for (int i : keep) if (levels[static_cast<size_t>(i)] >= faintAt(i)) out.push_back(i);
        return out;
    };
    std::vector<int> order(levels.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return levels[a] > levels[b]; });
    const float top = levels[order[0]];
    const float second = order.size() > 1 ? levels[order[1]] : 0.0f;

    // 1. Nothing darker than a blank bubble of its column: a blank row.
    const std::vector<int> faint = faintOnes(order);
    if (faint.empty()) return decision;
    // 2. Only faint marks (an erasure, a stray dot; even a half-filled bubble reads far darker):
    //    no answer, but a person looks at the candidates.
    if (top < p.markLevel) {
        decision.doubt = Doubt::ambiguous;
        decision.candidates = faint;
        return decision;
    }
    // 3. Two strong marks, or two marks too close to tell apart: a double mark, no pick.
    if (second >= p.markLevel || top - second < p.minSeparation) {
        decision.doubt = Doubt::doubleMark;
        for (int i : order)
            if (levels[i] >= std::min(p.markLevel, top - p.minSeparation)) decision.candidates.push_back(i);
        return decision;
    }
    decision.choice = order[0];
    // 4. A clear mark with a faint second one (an erased earlier answer): kept, but flagged.
    if (faint.size() > 1) {
        decision.doubt = Doubt::faintSecond;
        decision.candidates = faint;
    }
    return decision;
}

}  // namespace kavrix::engine
