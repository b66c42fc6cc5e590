#pragma once

#include "omr_engine/sheet_layout.h"
#include "omr_engine/sheet_registration.h"

#include <opencv2/core.hpp>

namespace kavrix::engine {

struct TimingTrackParameters {
    // The band searched along the track: this far (mm) beside the marks and beyond its ends.
    // A photo placed by its QR code alone (its outline lost in a shadow) puts the track up to
    // a centimetre aside; a narrower band missed it and left the page placed by the code alone.
    float sideMarginMm = 8.0f;
    float endMarginMm = 8.0f;
    // The band is drawn at this resolution (pixels per mm): a 1.5 mm mark is 9 px tall.
    double pixelsPerMm = 6.0;
    // A blob is a mark when its area lies within these factors of the printed one and it fills
    // this much of its bounding box.
    float minAreaRatio = 0.35f;
    float maxAreaRatio = 2.5f;
    float minFill = 0.6f;
    // Marks are bars: a blob this much as wide for its height as a mark at least (the estimate
    // may turn it some degrees). A filled bubble beside the track is as large but round.
    float minAspectShare = 0.5f;
    // The first estimate may be off by this much (mm) along the track.
    float maxShiftMm = 10.0f;
    // Scale along the track allowed between the estimate and the print.
    float maxScaleError = 0.12f;
    // A blob belongs to a mark when it lies within this share of the smallest mark pitch.
    float matchTolerance = 0.3f;
};

// Finds the timing track as a whole: every mark-sized blob in a band along it, matched to the
// printed marks by their order and spacing, so that a mark is never taken for its neighbour
// even when the first estimate is off by more than one row.
MarkSearch findTimingTrack(const cv::Mat& grey, const SheetLayout& layout, const cv::Matx33d& mmToImage,
                           const TimingTrackParameters& parameters = {});

}  // namespace kavrix::engine
