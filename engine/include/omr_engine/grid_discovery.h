#pragma once

#include "omr_engine/engine_failure.h"
#include "omr_engine/sheet_layout.h"

#include <opencv2/core.hpp>

namespace kavrix::engine {

inline constexpr int defaultChoiceCount = 5;

struct GridRequest {
    int questions = 0;  // 0: every answer row found
    int choices = defaultChoiceCount;
};

struct GridDiscoveryParameters {
    // Bubble outlines are told from print by size: their diameter lies within these fractions of
    // the sheet's width (A4: about 1.7 mm to 8.4 mm).
    double minDiameterFraction = 0.008;
    double maxDiameterFraction = 0.04;
    // A bubble's bounding box is nearly square.
    double maxAspect = 1.35;
    // Bubbles of one form share their size: candidates further than this from the median are print.
    double sizeTolerance = 0.3;
    // Centres closer than this many diameters across (or down) share a row (column).
    double alignTolerance = 0.45;
    // Neighbours of one row stand at most this many diameters apart (centre to centre).
    double maxPitch = 2.4;
    // Local threshold window as a fraction of the sheet width.
    double thresholdWindowFraction = 0.03;
    // A sheet counts as the exam's form when its answer rows reach this share of the questions.
    double minQuestionShare = 0.5;
    // Digits of identity grids; rows of a grid with this many symbols are digit columns.
    int digitRows = 10;
    int studentNumberColumns = 10;
    int tcKimlikColumns = 11;
};

// Finds the bubbles of a form printed without our QR code and groups them into answer blocks
// (`choices` bubbles per row, questions numbered down each block, blocks left to right) and
// identity grids. Positions come back in millimetres with the flat's width taken as an A4 page's.
Outcome<SheetLayout> discoverLayout(const cv::Mat& flat, const GridRequest& request,
                                    const GridDiscoveryParameters& parameters = {});

}  // namespace kavrix::engine
