#pragma once

#include "omr_engine/sheet_layout.h"

#include <opencv2/core.hpp>

namespace kavrix::engine {

struct OrientationParameters {
    // A row's question number stands beside its first choice: ink is looked for within this many
    // column pitches before the first bubble and after the last.
    double numberReachPitches = 1.4;
    // A number needs this many bubble radii of room beside the row, inside the page's margin.
    double minRoomRadii = 0.5;
    // The outer band of the flat (share of its side) holds the paper's edge and what lies beyond.
    double edgeMargin = 0.04;
    // One side counts as inked when its share of ink pixels exceeds the other's by this much.
    double inkMargin = 0.04;
    // Rows that must agree (share of all rows, left minus right) for the numbers to decide.
    double minNumberAgreement = 0.3;
    // Without numbers: the print outside the answer blocks (titles, identity grids, codes) stands
    // above them; a page with this many times more of it below is upside down.
    double headerInkRatio = 1.5;
    // Ink specks of at most this many pixels are a noisy capture's grain, not print.
    int maxSpecklePixels = 4;
    // Print for the cues is thin dark strokes: pixels this many grey levels darker than the
    // lightest around them within this many bubble diameters.
    double strokeWindowDiameters = 0.4;
    double strokeContrast = 12.0;
};

struct OrientationCues {
    double numbersLeft = 0.0;  // -1 (every row numbered on its right) .. 1 (every row on its left)
    double inkAbove = 0.0;     // share of ink pixels above the answer blocks and below them
    double inkBelow = 0.0;
};

// Where the print around the answer blocks of a discovered layout (in mm on `flat`) stands; the
// second form takes the flat's inkMask at the bubble search's default threshold. Print counts as
// such where it is a thin dark stroke (titles, numbers, rules): a shadow's soft edge darkens the
// paper over far more than a stroke, and a threshold against the local mean alone takes it for ink.
OrientationCues orientationCues(const cv::Mat& flat, const SheetLayout& layout,
                                const OrientationParameters& parameters = {});
OrientationCues orientationCuesInInk(const cv::Mat& flat, const cv::Mat& ink, const SheetLayout& layout,
                                     const OrientationParameters& parameters = {});

// Whether the cues say the page lies upside down.
bool upsideDown(const OrientationCues& cues, const OrientationParameters& parameters = {});

// Whether the cues tell which way up the page lies: its rows' numbers agree on a side, or the
// print outside the blocks stands clearly more on one side than the other on a flat drawn from
// the paper's outline. On a flat that is the whole image the desk's texture around an unfound
// page outweighs a header, and a half-turned page would read as it lies.
bool orientationDecided(const OrientationCues& cues, bool paperOutlined, const OrientationParameters& parameters = {});

}  // namespace kavrix::engine
