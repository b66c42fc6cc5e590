#pragma once

#include "omr_engine/sheet_layout.h"

#include <opencv2/core.hpp>

#include <vector>

namespace kavrix::engine {

struct BubbleSamplerParameters {
    // Only the middle of a bubble is measured: the printed ring and a small misplacement stay outside.
    // Half side of the measured square, as a fraction of the bubble radius.
    float innerHalfSide = 0.55f;
    // The paper level is estimated on a copy reduced by this factor, after a maximum filter wider
    // than a filled bubble, so marks and print do not pull it down.
    int backgroundReduction = 8;
    int backgroundFilterCells = 5;
};

// Raw darkness of every bubble of every grid: 1 - mean(inner square) / local paper level,
// 0 for paper, towards 1 for black. Grids and bubbles in the order of the layout.
struct SheetSamples {
    std::vector<std::vector<float>> darkness;  // [grid][row * columns + column]
};

// `flat` is the grey flat sheet at `pixelsPerMm`.
SheetSamples sampleBubbles(const cv::Mat& flat, double pixelsPerMm, const SheetLayout& layout,
                           const BubbleSamplerParameters& parameters = {});

}  // namespace kavrix::engine
