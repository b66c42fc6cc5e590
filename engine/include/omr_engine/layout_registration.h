#pragma once

#include "omr_engine/engine_failure.h"
#include "omr_engine/sheet_layout.h"
#include "omr_engine/sheet_locator.h"

#include <opencv2/core.hpp>

#include <array>

namespace kavrix::engine {

struct LayoutRegistrationParameters {
    // A layout's millimetres are the learned sheet's flat, not the paper's, so resolutions are
    // set by the bubbles' radius in pixels: the candidate finder needs bubbles of a dozen pixels.
    double radiusPixels = 7.0;
    // The sheet's bubbles are looked for this far beyond the page the paper outline gives (share
    // of each side): outlines of one form differ between a photo (the paper's edge), a scan (the
    // picture's frame) and a sheet with a corner folded or shadowed.
    double searchMargin = 0.2;
    // The page's size is first taken from its bubbles' size against the learned sheet's, then
    // tried at these shares of it (the bubbles' size is measured to about 2 %).
    std::array<double, 9> scales = {0.96, 0.97, 0.98, 0.99, 1.0, 1.01, 1.02, 1.03, 1.04};
    // Shifts are voted for in cells of this many bubble diameters.
    double voteCell = 0.35;
    // The perspective is fitted to the bubbles matched within these distances (diameters), one
    // pass each, leaving the matches the given share of that distance at most: wide at first (the
    // learned page may carry its own photo's perspective), close at last. A final match within
    // `matchDistance` judges the fit.
    std::array<double, 3> passDistances = {0.8, 0.55, 0.4};
    double fitShare = 0.6;
    // A fitted page side may be this many times longer or shorter than the voted scale makes it.
    double maxSideStretch = 1.25;
    double matchDistance = 0.35;
    // The sheet is the layout's form when at least this share of the layout's bubbles are found
    // where the registered layout puts them, in every grid at least `minGridShare`, and at most
    // `maxContinuedShare` of its grids lie on a larger lattice (bubbles one pitch beyond a side,
    // along `continuedSideShare` of it).
    double minMatchedShare = 0.7;
    double minGridShare = 0.5;
    double maxContinuedShare = 0.5;
    double continuedSideShare = 0.6;
};

// How the layout lies on the image, and how well the print agreed with it.
struct LayoutPlacement {
    cv::Matx33d mmToImage;
    double matchedShare = 0.0;      // bubbles of the layout found in place
    double weakestGridShare = 0.0;  // the same for its grid with the fewest
    double continuedShare = 0.0;    // its grids that lie on a larger lattice
};

// Registers the sheet in `grey` to the layout without any guess about the form: the page is
// first put on the paper outline (turned half round when that fits better), then scaled by the
// bubbles' size and shifted to where most of the sheet's bubbles meet the layout's, then the
// perspective is fitted to every matched bubble. Fails (status "layout_mismatch", Turkish
// reason) when the sheet's print does not hold the layout's bubbles.
Outcome<LayoutPlacement> registerToLayout(const cv::Mat& grey, const SheetLayout& layout, double bubbleDiameterMm,
                                          const PaperGuess& paper, const LayoutRegistrationParameters& parameters = {});

// The bubbles' diameter (mm of the layout's page) on the page placed by `mmToImage`, as the
// candidate finder measures it; 0 when it finds none.
double bubbleDiameterOnPage(const cv::Mat& grey, const SheetLayout& layout, const cv::Matx33d& mmToImage,
                            const LayoutRegistrationParameters& parameters = {});

}  // namespace kavrix::engine
