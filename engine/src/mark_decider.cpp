#include "omr_engine/mark_decider.h"

#include <algorithm>
#include <numeric>

namespace kavrix::engine {

RowDecision decideRow(std::span<const float> levels, const MarkParameters& p) {
    RowDecision decision;
    if (levels.empty()) return decision;
    std::vector<int> order(levels.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return levels[a] > levels[b]; });
    const float top = levels[order[0]];
    const float second = order.size() > 1 ? levels[order[1]] : 0.0f;

    const bool alone = top - second >= p.minSeparation;
    // 1. Nothing darker than paper: a blank row.
    if (top < p.faintLevel) return decision;
    // 2. Only faint marks (an erasure, a stray dot; even a half-filled bubble reads far darker):
    //    a person looks at the candidates; a light fill alone in its row is offered as the answer.
    //    Alone also means the only bubble of its row above the faint level, standing that far above
    //    the next: the faint level is the sheet's own blank noise, so a light fill a little over a
    //    fifth of a mark is told from its blank neighbours even where it is not `minSeparation` clear.
    //    A row of two shows no blank neighbour: its row's blank level is taken from the other bubble.
    if (top < p.markLevel) {
        decision.doubt = Doubt::ambiguous;
        for (int i : order)
            if (levels[i] >= p.faintLevel) decision.candidates.push_back(i);
        const bool onlyAboveBlank = levels.size() > 2 && second < p.faintLevel && top - second >= p.faintLevel;
        if ((alone || onlyAboveBlank) && top >= p.lightPickLevel) decision.choice = order[0];
        return decision;
    }
    // 3. Two strong marks, or two marks too close to tell apart: a double mark, no pick. A second
    //    mark lighter than any second answer a student fills (a stray stroke, a slip of the pencil)
    //    beside a clearly fuller one leaves the fuller one as the pick, still flagged.
    if (second >= p.markLevel || top - second < p.minSeparation) {
        decision.doubt = Doubt::doubleMark;
        for (int i : order)
            if (levels[i] >= std::min(p.markLevel, top - p.minSeparation)) decision.candidates.push_back(i);
        const float third = order.size() > 2 ? levels[order[2]] : 0.0f;
        if (second < p.strayBelow && top - second >= p.minSeparation && third < p.markLevel) decision.choice = order[0];
        return decision;
    }
    decision.choice = order[0];
    // 4. A clear mark with a faint second one (an erased earlier answer): kept, but flagged.
    if (second >= p.faintLevel) {
        decision.doubt = Doubt::faintSecond;
        for (int i : order)
            if (levels[i] >= p.faintLevel) decision.candidates.push_back(i);
    }
    return decision;
}

}  // namespace kavrix::engine
