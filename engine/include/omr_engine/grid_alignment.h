#pragma once

#include "omr_engine/sheet_layout.h"

#include <opencv2/core.hpp>

namespace kavrix::engine {

struct GridAlignmentParameters {
    // Each grid may sit this far (mm) from where the page fit puts it: paper bends, lenses and the
    // corners' own error leave a millimetre or so in photos.
    double maxShiftMm = 1.6;
    // Shifts are tried on a coarse lattice first (pixels), then one pixel around the best.
    int coarseStep = 2;
    // Only empty bubbles place a grid (a pencil mark under a shifted ring would pull it off):
    // those whose middle is at most this dark among the grid's, at most this many of them.
    double emptyShare = 0.5;
    size_t maxBubbles = 60;
    // The printed ring is compared with circles inside and outside it (radii in bubble radii).
    double insideRadius = 0.55;
    double outsideRadius = 1.45;
    int samplesPerCircle = 8;
    // After the grid is placed, each reading line looks for its own rings this far around it
    // (bubble radii): far enough to see a wrong perspective, not so far it lands on a neighbour.
    double lineSearchRadii = 0.8;
    // A printed ring stands at least this much darker (grey levels of 255) than the paper inside
    // and outside it, even faint print in a shadow; below it a line has no ring to be checked by.
    double minRingContrast = 3.0;
};

// Moves every grid to where its printed rings are: each grid is shifted by the offset that puts
// its empty bubbles' rings under the ring circles. Returns the layout with shifted centres, and
// per reading line the distance to where its own rings fit best (`lineMisfitMm`).
SheetLayout alignGrids(const cv::Mat& flat, double pixelsPerMm, const SheetLayout& layout,
                       const GridAlignmentParameters& parameters = {});

// Where a grid's printed rings are when its placement may be off by several rows: the shift
// (mm) that puts its bubbles under their ring circles, with no rings on the spots beside it.
struct GridShiftSearch {
    double reachMm = 10.0;
    // A grid repeats at its pitch, so a shift a row or a column off fits nearly as well; only its
    // edges tell them apart. A grid is placed only when no shift this share of a pitch or more
    // from the best fits at least `maxRivalShare` as well.
    double rivalPitches = 0.6;
    double maxRivalShare = 0.9;
    // Searched farther than half a pitch, a grid moves only where its placement fits under this
    // share of the best: the page fit is right unless the rings say clearly otherwise.
    double maxStayShare = 0.5;
};
struct GridShift {
    cv::Point2f shiftMm;
    bool placed = false;  // the rings tell one place
};
std::vector<GridShift> searchGridShifts(const cv::Mat& flat, double pixelsPerMm, const SheetLayout& layout,
                                        const GridShiftSearch& search, const GridAlignmentParameters& parameters = {});
// The part of the flat (pixels) that `searchGridShifts` reads: a flat drawn only there gives the
// same shifts.
cv::Rect gridShiftSearchArea(double pixelsPerMm, const SheetLayout& layout, const GridShiftSearch& search,
                             const GridAlignmentParameters& parameters = {});

}  // namespace kavrix::engine
