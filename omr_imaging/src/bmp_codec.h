#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include <opencv2/core/mat.hpp>

#include "codec.h"

// BMP through stb_image (BMP carries no orientation tag).
namespace kavrix::imaging::bmp {

std::optional<detail::StoredHeader> readHeader(std::span<const uint8_t> bytes);

// BGR pixels, alpha flattened on white.
std::optional<cv::Mat> decode(std::span<const uint8_t> bytes, const detail::StoredHeader& header,
                              const detail::DecodeRequest& request);

}  // namespace kavrix::imaging::bmp
