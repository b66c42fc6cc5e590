#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include <opencv2/core/mat.hpp>

#include "codec.h"

// TIFF through libtiff, read from memory; one page (directory) at a time.
namespace kavrix::imaging::tiff {

// The header of the first page.
std::optional<detail::StoredHeader> readHeader(std::span<const uint8_t> bytes);
// The header of the 0-based `page`.
std::optional<detail::StoredHeader> readPageHeader(std::span<const uint8_t> bytes, int page);
// The number of pages (directories); 0 when the file cannot be opened.
int pageCount(std::span<const uint8_t> bytes);

// BGR pixels as stored (orientation not applied), alpha flattened on white.
std::optional<cv::Mat> decode(std::span<const uint8_t> bytes, const detail::StoredHeader& header,
                              const detail::DecodeRequest& request);

}  // namespace kavrix::imaging::tiff
