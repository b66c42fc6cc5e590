#include "omr_engine/mark_decider.h"

#include <algorithm>
#include <numeric>

namespace kavrix::engine {
namespace {

float median(std::vector<float> values)
{
    if (values.empty()) return 0.0f;
    const auto middle = values.begin() + static_cast<long>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

}  // namespace

RowDecision decideRow(std::span<const float> levels, const MarkParameters& p)
{
    RowDecision decision;
    if (levels.empty()) return decision;
    std::vector<int> order(levels.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return levels[a] > levels[b]; });
    const float top = levels[order[0]];
    const float second = order.size() > 1 ? levels[order[1]] : 0.0f;

    // 1. Nothing darker than paper: a blank row.
    if (top < p.faintLevel) return decision;
    // 2. Only faint marks (an erasure, a stray dot; even a half-filled bubble reads far darker):
    //    no answer, but a person looks at the candidates.
    if (top < p.markLevel) {
        decision.doubt = Doubt::ambiguous;
        for (int i : order)
            if (levels[i] >= p.faintLevel) decision.candidates.push_back(i);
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
    if (second >= p.faintLevel) {
        decision.doubt = Doubt::faintSecond;
        for (int i : order)
            if (levels[i] >= p.faintLevel) decision.candidates.push_back(i);
    }
    return decision;
}

GridLevels estimateLevels(std::span<const float> darkness, int rows, int columns, const LevelParameters& p)
{
    GridLevels levels;
    if (rows <= 0 || columns <= 0 || darkness.size() < static_cast<size_t>(rows * columns)) return levels;
    const float gridEmpty = median({darkness.begin(), darkness.end()});
    levels.empty.assign(static_cast<size_t>(columns), gridEmpty);
    if (rows >= p.minRowsForColumnLevel) {
        for (int c = 0; c < columns; ++c) {
            std::vector<float> column;
            for (int r = 0; r < rows; ++r) column.push_back(darkness[static_cast<size_t>(r * columns + c)]);
            // A column where most rows are marked would take its marks for paper; the grid's level guards it.
            levels.empty[static_cast<size_t>(c)] = std::min(median(column), gridEmpty + p.minInkContrast / 2);
        }
    }
    std::vector<float> marks;
    for (int r = 0; r < rows; ++r) {
        float best = 0.0f;
        for (int c = 0; c < columns; ++c)
            best = std::max(best, darkness[static_cast<size_t>(r * columns + c)] - levels.empty[static_cast<size_t>(c)]);
        if (best >= p.minInkContrast) marks.push_back(best);
    }
    const float contrast = marks.empty() ? p.defaultInkContrast : median(marks);
    levels.ink = std::max(contrast, p.minUsableContrast);
    return levels;
}

std::vector<float> normaliseLevels(std::span<const float> darkness, int columns, const GridLevels& levels)
{
    std::vector<float> out(darkness.size(), 0.0f);
    if (columns <= 0 || levels.ink <= 0.0f || levels.empty.size() != static_cast<size_t>(columns)) return out;
    for (size_t i = 0; i < darkness.size(); ++i) {
        const float empty = levels.empty[i % static_cast<size_t>(columns)];
        out[i] = std::clamp((darkness[i] - empty) / levels.ink, 0.0f, 1.0f);
    }
    return out;
}

}  // namespace kavrix::engine
