#pragma once

#include "omr_engine/paper_finder.h"

#include <opencv2/core.hpp>

#include <optional>

namespace kavrix::engine {

struct PageOutlineParameters {
    // The paper's edge is looked for this far (mm) on both sides of where the fit puts it.
    double searchMm = 8.0;
    // Points along each side, spread between these shares of its length (its ends may be
    // cut off or bent).
    int pointsPerSide = 24;
    double sideStart = 0.1;
    double sideEnd = 0.9;
    // A step from paper to its surroundings of fewer grey levels than this is no edge.
    double minStep = 12.0;
    // A side counts when at least this share of its points found an edge.
    double minFoundShare = 0.5;
    // The found corners may lie at most this far (mm) from the fit's.
    double maxCornerShiftMm = 12.0;
};

// The paper's corners (image pixels, page order) found from its four edges near where
// `mmToImage` puts them: each side is a line fitted to the strongest brightness steps across it,
// so a shadow or a cut-off corner does not move it. Absent when a side is not seen (scans whose
// paper meets a white lid, paper filling the picture).
std::optional<Quad> findPageOutline(const cv::Mat& grey, const cv::Matx33d& mmToImage, cv::Size2f pageMm,
                                    const PageOutlineParameters& parameters = {});

}  // namespace kavrix::engine
