#pragma once

#include "omr_engine/sheet_layout.h"

namespace kavrix::engine {

// Whether a band of answer blocks side by side leaves room for a whole block between two of them:
// the space between them is at least as wide as the narrower one plus the band's narrowest space
// between blocks (minus `toleranceMm`). A block not found there (its rings lost in a shadow, under
// a tint) would shift every later question onto the wrong one. Single rows (questions numbered
// across a band, each row a grid of its own) are no blocks here.
bool blockMissingInBand(const SheetLayout& layout, float toleranceMm = 1.0f);

}  // namespace kavrix::engine
