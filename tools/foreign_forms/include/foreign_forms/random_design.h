#pragma once

#include <cstdint>
#include <string_view>

#include "foreign_forms/form_design.h"

namespace kavrix::foreign {

// The name the corpus gives sheets of random designs.
inline constexpr std::string_view kRandomDesignName = "random";

// A design with every knob drawn at random within what real forms do (paper, bubble shape and
// size, letters, 2 to 5 choices, 1 to 6 columns, blocks, numbering, registration, tints, ink,
// identity grids), with as many printed questions as fit. It always lays out. Deterministic:
// a seed and an index give the same design.
FormDesign randomDesign(uint64_t seed, int index);

}  // namespace kavrix::foreign
