#pragma once

#include <optional>
#include <span>
#include <vector>

namespace kavrix::engine {

// Levels are normalised darkness: 0 is the sheet's own empty bubble, 1 its typical pencil mark.
struct MarkParameters {
    // A bubble at or above this level is marked.
    float markLevel = 0.5f;
    // Below this level a bubble is empty; between this and `markLevel` it is a faint mark
    // (an erasure, a light tick) that a person should look at. Erased pencil keeps about a tenth
    // of a mark's darkness (corpus scans: 92 % of erasures above 0.05), clean paper stays below
    // 0.04 in 999 bubbles of 1000.
    float faintLevel = 0.04f;
    // Two marks this close in level cannot be told apart: the row is doubtful even when both are dark.
    float minSeparation = 0.2f;
};

enum class Doubt { none, doubleMark, faintSecond, ambiguous };

struct RowDecision {
    std::optional<int> choice;  // the reader's pick; absent for a blank or an undecidable row
    Doubt doubt = Doubt::none;
    std::vector<int> candidates;  // the choices a person should compare (darkest first)
};

// Decides one row (a question, or an identity column read across its symbols).
RowDecision decideRow(std::span<const float> levels, const MarkParameters& parameters = {});

// Per-column empty and mark levels of one grid, from its raw darkness (row-major, `columns` per row).
struct GridLevels {
    std::vector<float> empty;  // per column
    float ink = 0.0f;          // how far a typical mark stands above the empty level (raw darkness)
};

struct LevelParameters {
    // A row whose darkest bubble stands this far (raw darkness) above the empty level counts as
    // marked when the sheet's mark level is estimated.
    float minInkContrast = 0.18f;
    // Used when a sheet has no mark at all (a blank form): a typical pencil mark's raw darkness.
    float defaultInkContrast = 0.55f;
    // The mark level is never taken closer to the empty level than this, so noise on a nearly
    // blank sheet is not stretched into marks.
    float minUsableContrast = 0.3f;
    // Columns need this many rows before their own empty level is trusted over the grid's.
    int minRowsForColumnLevel = 6;
    // The empty level of a column of answer bubbles: this share of its bubbles is at most as dark.
    // Below the median, so that a column marked in most rows still shows its paper.
    float emptyPercentile = 0.25f;
};

GridLevels estimateLevels(std::span<const float> darkness, int rows, int columns, const LevelParameters& parameters = {});

// Normalised levels (0..1) of a grid, row-major.
std::vector<float> normaliseLevels(std::span<const float> darkness, int columns, const GridLevels& levels);

}  // namespace kavrix::engine
