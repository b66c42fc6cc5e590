#pragma once

#include "omr_engine/mark_decider.h"
#include "omr_engine/sheet_layout.h"

#include <string>
#include <vector>

namespace kavrix::engine {

// One identity grid read column by column.
struct IdentityReading {
    GridKind kind = GridKind::studentNumber;
    std::string value;  // read symbols; an unmarked column reads as a space (trimmed at the ends)
    int columns = 0;
    int rows = 0;
    int markedCount = 0;              // marked bubbles
    std::vector<int> suspectColumns;  // 0-based columns whose reading is doubtful
};

// Where a faint mark starts on one identity grid, from what its own blank bubbles read: printed
// digits and a scan's grey lift every blank above clean paper on some forms, and a flag on each
// such column would mean nothing. The darkest bubble of each column is left out (it may be the
// column's mark, or a faint one that must not hide itself).
// The answers' calibration applies (the sheet reader's parameters of the same names).
struct OwnFaintParameters {
    float blankPercentile = 0.0f;  // this share of the blanks reads at most the blank noise
    float overBlankNoise = 0.0f;   // the faint level over the noise, kept within min..max
    float minLevel = 0.0f;
    float maxLevel = 0.0f;
    int minBlanks = 0;  // fewer blanks: `fallback` stands
};

float ownFaintLevel(const BubbleGrid& grid, const std::vector<float>& levels, float markLevel, float fallback,
                    const OwnFaintParameters& parameters);

// `levels` are the grid's normalised levels, row-major (rows = symbols, columns = characters).
IdentityReading readIdentity(const BubbleGrid& grid, const std::vector<float>& levels,
                             const MarkParameters& parameters = {});

}  // namespace kavrix::engine
