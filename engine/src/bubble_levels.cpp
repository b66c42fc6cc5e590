#include "omr_engine/bubble_levels.h"

#include <algorithm>

namespace kavrix::engine {
namespace {

size_t rowCount(const GridDarkness& grid) {
    return grid.columns > 0 ? grid.darkness.size() / static_cast<size_t>(grid.columns) : 0;
}

// How far a row's darkest bubble stands above its column's empty level, when it is a mark: it
// stands at least `minAboveRow` above the median bubble of its own row too (a shaded row lifts
// them all alike).
float markContrast(std::span<const float> row, const std::vector<float>& empty, float minAboveRow) {
    float best = 0.0f;
    size_t bestColumn = 0;
    for (size_t c = 0; c < row.size(); ++c)
        if (const float contrast = row[c] - empty[c]; contrast > best) {
            best = contrast;
            bestColumn = c;
        }
    const float rowMedian = percentileOf({row.begin(), row.end()}, 0.5f);
    return row[bestColumn] - rowMedian >= minAboveRow ? best : 0.0f;
}

// Whether bubble `i` of a grid counts towards its column's empty level: not when it is its row's
// mark, the darkest bubble standing a mark's contrast above the lower median of its row. A letter
// printed darker than the others stays in: it is part of its column's blank level.
bool countsAsEmpty(const GridDarkness& grid, size_t i, const LevelParameters& p) {
    if (!p.emptyWithoutRowMark || grid.columns < 2) return true;
    const size_t n = static_cast<size_t>(grid.columns);
    const auto row = grid.darkness.subspan(i - i % n, n);
    const auto darkest = std::max_element(row.begin(), row.end());
    if (darkest != grid.darkness.begin() + static_cast<long>(i)) return true;
    std::vector<float> sorted(row.begin(), row.end());
    std::sort(sorted.begin(), sorted.end());
    return *darkest - sorted[(n - 1) / 2] < p.minInkContrast * 0.5f;
}

}  // namespace

float percentileOf(std::vector<float> values, float share) {
    if (values.empty()) return 0.0f;
    const auto at = values.begin() + static_cast<long>(share * static_cast<float>(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

GridLevels estimateLevels(std::span<const GridDarkness> grids, const LevelParameters& p) {
    GridLevels levels;
    int columns = 0;
    for (const GridDarkness& grid : grids) columns = std::max(columns, grid.columns);
    if (columns <= 0) return levels;
    std::vector<std::vector<float>> byColumn(static_cast<size_t>(columns));
    std::vector<float> all;
    for (const GridDarkness& grid : grids)
        for (size_t i = 0; i < rowCount(grid) * static_cast<size_t>(grid.columns); ++i) {
            if (!countsAsEmpty(grid, i, p)) continue;
            byColumn[i % static_cast<size_t>(grid.columns)].push_back(grid.darkness[i]);
            all.push_back(grid.darkness[i]);
        }
    const float pooledEmpty = percentileOf(all, p.emptyPercentile);
    for (const auto& column : byColumn)
        levels.empty.push_back(static_cast<int>(column.size()) >= p.minRowsForColumnLevel
                                   ? percentileOf(column, p.emptyPercentile)
                                   : pooledEmpty);
    std::vector<float> marks;
    for (const GridDarkness& grid : grids)
        for (size_t r = 0; r < rowCount(grid); ++r) {
            const float contrast = markContrast(
                grid.darkness.subspan(r * static_cast<size_t>(grid.columns), static_cast<size_t>(grid.columns)),
                levels.empty, p.minInkContrast / 2);
            if (contrast >= p.minInkContrast) marks.push_back(contrast);
        }
    levels.ink = std::max(marks.empty() ? p.defaultInkContrast : percentileOf(marks, 0.5f), p.minUsableContrast);
    return levels;
}

GridLevels ownColumnLevels(const GridDarkness& grid, const GridLevels& sheet, const LevelParameters& p) {
    GridLevels levels = sheet;
    levels.empty.resize(static_cast<size_t>(std::max(grid.columns, 0)),
                        sheet.empty.empty() ? 0.0f : sheet.empty.back());
    const size_t rows = rowCount(grid);
    if (static_cast<int>(rows) < p.minRowsForColumnLevel) return levels;
    for (size_t c = 0; c < static_cast<size_t>(grid.columns); ++c) {
        std::vector<float> column;
        for (size_t r = 0; r < rows; ++r)
            if (const size_t i = r * static_cast<size_t>(grid.columns) + c; countsAsEmpty(grid, i, p))
                column.push_back(grid.darkness[i]);
        if (static_cast<int>(column.size()) < p.minRowsForColumnLevel) continue;
        float& empty = levels.empty[c];
        empty = std::clamp(percentileOf(column, p.emptyPercentile), empty, empty + p.minInkContrast / 2);
    }
    return levels;
}

std::vector<float> normaliseLevels(std::span<const float> darkness, int columns, const GridLevels& levels) {
    std::vector<float> out(darkness.size(), 0.0f);
    if (columns <= 0 || levels.ink <= 0.0f || levels.empty.size() < static_cast<size_t>(columns)) return out;
    for (size_t i = 0; i < darkness.size(); ++i) {
        const float empty = levels.empty[i % static_cast<size_t>(columns)];
        out[i] = std::clamp((darkness[i] - empty) / levels.ink, 0.0f, 1.0f);
    }
    return out;
}

}  // namespace kavrix::engine
