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
    // Bubbles are measured on the image the flat was drawn from, at its own scale but with a
    // bubble's radius at most this many pixels (enough to average a printed letter's strokes, no
    // more work than that). The flat is drawn without low-pass filtering: a small bubble's letter
    // falls there on a handful of pixels, hit or missed from one bubble to the next, and blank
    // bubbles of one column read as differently as a faint mark does.
    float maxSourceRadiusPixels = 20.0f;
};

// The image the flat sheet was drawn from, and where each millimetre of the sheet lies in it.
struct SourceImage {
    const cv::Mat& grey;
    cv::Matx33d mmToImage;
};

// Raw darkness of every bubble of every grid: 1 - mean(inner square) / local paper level,
// 0 for paper, towards 1 for black. Grids and bubbles in the order of the layout. On a foreign
// form (measured with a source image) the paper level is the lightest paper near each bubble, not
// the mean of its surroundings: a block of shaded rows, boxes and numbers leaves no clean patch
// to take a mean of, and a light fill would set its own paper and hide itself.
struct SheetSamples {
    std::vector<std::vector<float>> darkness;  // [grid][row * columns + column]
    // Measured on a foreign form: the same darkness, read where a tint must not pass for paper
    // (it only keeps a light fill from reading as a confident blank); empty on our own forms.
    std::vector<std::vector<float>> overCleanPaper;
};

// `flat` is the grey flat sheet at `pixelsPerMm`; with a `source`, each bubble is measured on
// it wherever it holds more detail than the flat.
SheetSamples sampleBubbles(const cv::Mat& flat, double pixelsPerMm, const SheetLayout& layout,
                           const BubbleSamplerParameters& parameters = {}, const SourceImage* source = nullptr);

}  // namespace kavrix::engine
