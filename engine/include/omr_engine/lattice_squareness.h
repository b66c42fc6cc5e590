#pragma once

#include "omr_engine/sheet_layout.h"

namespace kavrix::engine {

// How far (degrees) the answer rows found on a flat sheet stray from level and their columns from
// upright, the worst over the blocks. A flat warped from the paper's true outline prints its
// rows level; an outline that took something else for the paper leaves them turned or sheared.
double latticeTiltDegrees(const SheetLayout& layout);

}  // namespace kavrix::engine
