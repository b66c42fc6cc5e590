#pragma once

#include <cstdint>
#include <vector>

#include <opencv2/core/mat.hpp>

namespace kavrix::imaging {

// Both take an 8-bit grey, BGR or BGRA image (any step, regions of interest included) and
// return the file bytes, or an empty vector for an image they cannot encode.

// quality 0..100 (clamped); colour images use 4:2:0 chroma subsampling.
std::vector<uint8_t> encodeJpeg(const cv::Mat& image, int quality);

std::vector<uint8_t> encodePng(const cv::Mat& image);

}  // namespace kavrix::imaging
