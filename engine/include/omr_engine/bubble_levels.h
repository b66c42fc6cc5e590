#pragma once

#include <span>
#include <vector>

namespace kavrix::engine {

// What a blank bubble and a mark read on one sheet, in raw darkness (0 paper, towards 1 black).
struct GridLevels {
    std::vector<float> empty;  // per column: a blank bubble, its printed letter and ring included
    float ink = 0.0f;          // how far a typical mark stands above the empty level
};

struct LevelParameters {
    // A row whose darkest bubble stands this far (raw darkness) above its column's empty level, and
    // half as far above the median bubble of its own row, counts as marked when the sheet's mark
    // level is estimated. A row printed shaded stands above the paper as a whole, not above its
    // own row, and is no mark; a light mark beside a smudged neighbour still is.
    float minInkContrast = 0.18f;
    // Used when a sheet has no mark at all (a blank form): a typical pencil mark's raw darkness.
    float defaultInkContrast = 0.55f;
    // The mark level is never taken closer to the empty level than this, so noise on a nearly
    // blank sheet is not stretched into marks.
    float minUsableContrast = 0.3f;
    // A column needs this many bubbles before its own empty level is trusted over the level of
    // all the grids' bubbles together.
    int minRowsForColumnLevel = 6;
    // The empty level: this share of the bubbles is at most as dark. Below the median, so that a
    // column marked in most rows still shows its paper.
    float emptyPercentile = 0.25f;
    // The empty level leaves out each row's mark (its darkest bubble, `minInkContrast` above the
    // rest): with two or three choices a column is marked in a third of its rows and more, and on
    // a form with shaded rows the percentile would land on the tint and swallow light marks in
    // plain rows.
    bool emptyWithoutRowMark = false;
};

// The raw darkness of one grid, row-major with `columns` bubbles a row.
struct GridDarkness {
    std::span<const float> darkness;
    int columns = 0;
};

// Empty level per column and mark level of grids that print the same letters in the same
// columns (the answer blocks of one sheet, or one identity grid), from all their bubbles together:
// one block alone may have a column that is mostly marked.
GridLevels estimateLevels(std::span<const GridDarkness> grids, const LevelParameters& parameters = {});

// One grid's own empty level per column, from the levels of the sheet it belongs to: a scan
// darkens towards one edge, and one block's printed letters may read darker than another's. It
// stands at most `minInkContrast / 2` above the sheet's, so a block whose column is marked in
// most rows does not take its marks for paper.
GridLevels ownColumnLevels(const GridDarkness& grid, const GridLevels& sheet, const LevelParameters& parameters = {});

// Normalised levels (0 the empty level, 1 a typical mark; clamped to 0..1) of a grid, row-major.
std::vector<float> normaliseLevels(std::span<const float> darkness, int columns, const GridLevels& levels);

// The value that `share` (0..1) of `values` stay at or under.
float percentileOf(std::vector<float> values, float share);

}  // namespace kavrix::engine
