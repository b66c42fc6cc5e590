#pragma once

#include <opencv2/core.hpp>

#include <array>
#include <random>

#include "corpus_maker/capture_condition.h"

namespace kavrix::corpus {

enum class CaptureKind { scan, photo };

// One filled-in sheet as the reader receives it.
struct Capture {
    CaptureKind kind = CaptureKind::scan;
    cv::Mat image;  // upright (as shown once any EXIF orientation is applied), 8-bit BGR or grey
    // Paper corners in `image`, top-left, top-right, bottom-right, bottom-left, in pixels with
    // (0, 0) the top-left edge of the first pixel.
    std::array<cv::Point2d, 4> paperCorners;
    int exifOrientation = 1;  // the file stores the pixels turned, with this tag (1: upright, no tag)
    bool png = false;
    int jpegQuality = 0;
    double dpi = 0.0;  // scans only
};

// Scans: 300 or 200 dpi, rotation up to 2 degrees, slight scale, sensor noise, JPEG or PNG.
// Photos: perspective up to 20 degrees, 8 to 12 megapixels, uneven light and a soft shadow,
// blur up to 1.5 px, JPEG quality 70 to 90, a background around the paper, sometimes an EXIF
// rotation. Hard: either of them, stronger.
Capture simulateCapture(const cv::Mat& sheet, double sheetDpi, CaptureCondition condition, std::mt19937& random);

}  // namespace kavrix::corpus
