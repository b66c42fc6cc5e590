#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <opencv2/core/mat.hpp>

#include "codec.h"

// PNG through libspng.
namespace kavrix::imaging::png {

std::optional<detail::StoredHeader> readHeader(std::span<const uint8_t> bytes);

// BGR pixels as stored (orientation not applied), alpha flattened on white.
std::optional<cv::Mat> decode(std::span<const uint8_t> bytes, const detail::StoredHeader& header,
                              const detail::DecodeRequest& request);

std::vector<uint8_t> encode(const cv::Mat& image);

}  // namespace kavrix::imaging::png
