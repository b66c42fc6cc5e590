#pragma once

#include <opencv2/core.hpp>

#include <array>
#include <optional>
#include <string>

namespace kavrix::engine {

struct QrSymbol {
    std::string text;
    // The symbol's corners in the searched image, in the symbol's own order:
    // top-left, top-right, bottom-right, bottom-left as printed.
    std::array<cv::Point2f, 4> corners;
};

// Looks for one QR code in a grey image (any step, regions of interest included).
// `thorough` spends more time, for images where the place of the code is not known.
std::optional<QrSymbol> readQr(const cv::Mat& grey, bool thorough = false);

}  // namespace kavrix::engine
