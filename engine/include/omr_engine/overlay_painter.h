#pragma once

#include "omr_engine/sheet_layout.h"
#include "omr_engine/sheet_reading.h"

#include <opencv2/core.hpp>

namespace kavrix::engine {

// The flat sheet in colour with every bubble ringed: grey for empty, green for a mark, amber for
// a bubble a person should look at.
cv::Mat paintOverlay(const cv::Mat& flatGrey, double pixelsPerMm, const SheetLayout& layout,
                     const SheetReading& reading);

}  // namespace kavrix::engine
