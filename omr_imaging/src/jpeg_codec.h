#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <opencv2/core/mat.hpp>

#include "codec.h"
#include "omr_imaging/image_probe.h"

// JPEG through TurboJPEG, with reduced-size DCT decoding for big photos.
namespace kavrix::imaging::jpeg {

std::optional<detail::StoredHeader> readHeader(std::span<const uint8_t> bytes);

// The stored size after the DCT scaling that decode() will choose for minShortSide.
ImageSize scaledSize(const detail::StoredHeader& header, int minShortSide);

// Pixels as stored (orientation not applied), grey when asked, else BGR.
std::optional<cv::Mat> decode(std::span<const uint8_t> bytes, const detail::StoredHeader& header,
                              const detail::DecodeRequest& request);

std::vector<uint8_t> encode(const cv::Mat& image, int quality);

}  // namespace kavrix::imaging::jpeg
