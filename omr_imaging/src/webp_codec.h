#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include <opencv2/core/mat.hpp>

#include "codec.h"

// WebP through libwebp (still images; the EXIF chunk through the demuxer).
namespace kavrix::imaging::webp {

std::optional<detail::StoredHeader> readHeader(std::span<const uint8_t> bytes);

// BGR pixels as stored (orientation not applied), alpha flattened on white.
std::optional<cv::Mat> decode(std::span<const uint8_t> bytes, const detail::StoredHeader& header,
                              const detail::DecodeRequest& request);

}  // namespace kavrix::imaging::webp
