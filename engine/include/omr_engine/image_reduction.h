#pragma once

#include <opencv2/core.hpp>

namespace kavrix::engine {

// The image reduced by a whole factor, each output pixel the mean of a factor x factor block.
// The last partial rows and columns are left out: that keeps OpenCV's fast path for area
// averaging, which a size that is not an exact multiple misses (4 times slower here).
cv::Mat reduceBy(const cv::Mat& image, int factor);

}  // namespace kavrix::engine
