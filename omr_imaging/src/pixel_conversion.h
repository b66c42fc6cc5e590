#pragma once

#include <cstddef>
#include <cstdint>

#include <opencv2/core/mat.hpp>

namespace kavrix::imaging::detail {

enum class ChannelOrder { rgb, bgr };

// A BGR image from 8-bit pixels with alpha, flattened on white (a transparent scan margin must
// read as paper, not as ink).
cv::Mat flattenOnWhite(const uint8_t* pixels, int width, int height, size_t rowBytes, ChannelOrder order);

// The image with one channel when grey is asked, else three (BGR).
cv::Mat withChannels(const cv::Mat& image, bool grey);

}  // namespace kavrix::imaging::detail
