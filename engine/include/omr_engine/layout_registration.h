#pragma once

#include "omr_engine/engine_failure.h"
#include "omr_engine/sheet_layout.h"
#include "omr_engine/sheet_locator.h"

#include <opencv2/core.hpp>

#include <array>

namespace kavrix::engine {

struct LayoutRegistrationParameters {
    // The whole page's rings are matched on a flat of this resolution, searched this far beyond
    // the page the paper outline gives (share of each side) and at these sizes of it: outlines of
    // one form differ between a photo (the paper's edge) and a scan (the picture's frame).
    double searchPixelsPerMm = 2.0;
    double searchMargin = 0.15;
    std::array<double, 7> scales = {0.84, 0.89, 0.94, 1.0, 1.06, 1.12, 1.19};
    // Then each grid is matched on its own, this far (mm) around where the page match puts it, at
    // this resolution, before the page's perspective is fitted to the grids' corners.
    double gridPixelsPerMm = 4.0;
    double gridSearchMm = 4.0;
    // Refits to the rings after that (each corrects up to about a millimetre and a half).
    int refinements = 2;
    // The sheet is the layout's form when at least this share of the layout's bubbles shows a
    // ring (or a mark) where the registered layout puts it, in every grid at least `minGridShare`.
    double minRingShare = 0.85;
    double minGridShare = 0.6;
    // A ring is seen when its circle is this much darker (grey levels) than the paper around it.
    double minRingContrast = 4.0;
    // A match whose page correlation is under this is no match at all.
    double minPageCorrelation = 0.12;
};

// How the layout lies on the image, and how well the print agreed with it.
struct LayoutPlacement {
    cv::Matx33d mmToImage;
    double ringShare = 0.0;   // bubbles of the layout whose ring was seen in place
    double pageCorrelation = 0.0;
};

// Registers the sheet in `grey` to the layout: the page first from the paper outline (turned
// half round when that fits better), then the whole lattice of rings, then each grid, then the
// perspective from the grids' corners. Fails (status "layout_mismatch", Turkish reason) when the
// sheet's print does not hold the layout's bubbles.
Outcome<LayoutPlacement> registerToLayout(const cv::Mat& grey, const SheetLayout& layout, const PaperGuess& paper,
                                          const LocatorParameters& locator = {},
                                          const LayoutRegistrationParameters& parameters = {});

// Share of the layout's bubbles whose printed ring (or a mark) is seen on a flat of the page.
struct RingEvidence {
    double share = 0.0;
    double weakestGridShare = 0.0;
};
RingEvidence ringEvidence(const cv::Mat& flat, double pixelsPerMm, const SheetLayout& layout, double minContrast);

}  // namespace kavrix::engine
