#pragma once

#include "omr_engine/grid_alignment.h"
#include "omr_engine/page_outline.h"
#include "omr_engine/paper_finder.h"
#include "omr_engine/qr_reader.h"
#include "omr_engine/sheet_layout.h"
#include "omr_engine/sheet_registration.h"
#include "omr_engine/timing_track.h"

#include <opencv2/core.hpp>

#include <optional>
#include <string>

namespace kavrix::engine {

// The paper as first seen, before any form is known.
struct PaperGuess {
    Quad corners;               // image pixels, image order (top-left of the image first)
    std::string source;         // "auto", "manual" or "none"
    bool edgesVisible = false;  // the quad follows real paper edges (not the image frame)
};

struct LocatorParameters {
    PaperFinderParameters paper;
    RegistrationParameters registration;
    TimingTrackParameters timingTrack;
    PageOutlineParameters outline;
    // A found outline this close to the image frame (fraction of the side) is the frame itself:
    // a scan whose paper fills the picture, whose true edges are not seen.
    double frameMargin = 0.01;
    // When first estimates are compared, a paper corner or QR corner that agrees with the fit
    // counts as this many marks: a fit that misses the QR code is wrong however many marks it has.
    int anchorWeight = 10;
    // The paper outline's corners stay in the fit when at least this share of the print agrees.
    double printAgreement = 0.8;
    // The grids are looked for on a flat of this resolution, no farther from the first fit than
    // half a row pitch (a grid is periodic: a full pitch would fit as well).
    double refinePixelsPerMm = 4.0;
    GridAlignmentParameters refineAlignment{};
    // Margin around a found QR code, as a share of its size, when it is read again on the image.
    double qrRefineMargin = 0.3;
    // The canvas the QR code is looked for on: long side in pixels.
    int roughLongSide = 1200;
    // The QR code sits in the top-right corner of our forms; searched in this share of the width
    // and height there, and in the opposite corner for a sheet turned upside down.
    double qrCornerWidth = 0.5;
    double qrCornerHeight = 0.32;
    // When the code is not where the paper outline says, the whole image is searched at this
    // long side (pixels).
    int wholeImageLongSide = 2000;
    // Resolutions (times the canvas) the QR code is tried at, in order.
    std::array<double, 3> qrScales = {1.0, 0.72, 1.4};
};

PaperGuess guessPaper(const cv::Mat& grey, const std::optional<std::array<double, 8>>& cornerFractions,
                      const LocatorParameters& parameters = {});

// The QR code of the sheet in image pixels, looked for where our forms print it.
// Where to look: only the corners where our forms print it (fast), also the whole page and
// image with a thorough search, or only those two (the corners were searched already). The
// corners can also be searched in two steps, at the first resolution and then at the others:
// our forms are read at the first, so other work can wait for that step alone.
enum class QrSearch { wherePrinted, everywhere, beyondPrinted, wherePrintedFirstScale, wherePrintedOtherScales };
std::optional<QrSymbol> findSheetQr(const cv::Mat& grey, const PaperGuess& paper,
                                    const LocatorParameters& parameters = {}, QrSearch search = QrSearch::everywhere);

// Maps millimetres of the layout's page to image pixels, from the paper, the QR code and the marks.
struct PagePlacement {
    cv::Matx33d mmToImage;
    std::vector<PointPair> print;  // the QR corners and marks the fit rests on
};

std::optional<PagePlacement> placePage(const cv::Mat& grey, const SheetLayout& layout, const PaperGuess& paper,
                                       const std::optional<QrSymbol>& qr, const LocatorParameters& parameters = {});

// The placement refitted to where the grids' printed rings are found under it: corrects the
// perspective of photos whose paper outline is hidden or shadowed.
cv::Matx33d refineByGrids(const cv::Mat& grey, const SheetLayout& layout, const PagePlacement& placement,
                          const LocatorParameters& parameters = {});

// One search of the grids' rings: how far around the placement, on a flat of what resolution.
struct GridSearchPass {
    double reachMm;
    double pixelsPerMm;
};

struct GridPlacementParameters {
    // A photo's perspective is unknown where its paper outline is hidden (a shadow across the
    // sheet): the print on one edge and a QR code in a corner leave grids far from them rows off.
    // Each pass puts every grid on its own rings and refits the page to them; the first reaches
    // two rows, the next, from the better fit, refines.
    std::vector<GridSearchPass> passes = {{10.0, 2.0}, {2.5, 4.0}};
    GridShiftSearch search{};
    // Fewer grids than this placing the page leave it as it was.
    int minGrids = 2;
    GridAlignmentParameters rings{};
};

// The placement refitted to where every grid's printed rings are found, searched far enough to
// undo a wrong perspective; grids whose rings do not tell one place are left out.
cv::Matx33d placeByGridRings(const cv::Mat& grey, const SheetLayout& layout, const PagePlacement& placement,
                             const GridPlacementParameters& grids, const RegistrationParameters& registration);

// A flat image of the page at `pixelsPerMm`.
cv::Mat warpFlat(const cv::Mat& grey, const cv::Matx33d& mmToImage, cv::Size2f pageMm, double pixelsPerMm);

// Flat image of an unknown form: the quad stretched to its own proportions, long side `longSide`.
cv::Mat warpQuad(const cv::Mat& grey, const Quad& corners, int longSide, cv::Matx33d* flatToImage = nullptr);

}  // namespace kavrix::engine
