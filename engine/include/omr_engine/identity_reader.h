#pragma once

#include "omr_engine/mark_decider.h"
#include "omr_engine/sheet_layout.h"

#include <string>
#include <vector>

namespace kavrix::engine {

// One identity grid read column by column.
struct IdentityReading {
    GridKind kind = GridKind::studentNumber;
    std::string value;              // read symbols; an unmarked column reads as a space (trimmed at the ends)
    int columns = 0;
    int rows = 0;
    int markedCount = 0;            // marked bubbles
    std::vector<int> suspectColumns;  // 0-based columns whose reading is doubtful
};

// `levels` are the grid's normalised levels, row-major (rows = symbols, columns = characters).
IdentityReading readIdentity(const BubbleGrid& grid, const std::vector<float>& levels, const MarkParameters& parameters = {});

}  // namespace kavrix::engine
