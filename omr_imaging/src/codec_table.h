#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include <opencv2/core/mat.hpp>

#include "codec.h"
#include "omr_imaging/image_format.h"

namespace kavrix::imaging::detail {

struct Codec {
    std::optional<StoredHeader> (*readHeader)(std::span<const uint8_t> bytes);
    std::optional<cv::Mat> (*decode)(std::span<const uint8_t> bytes, const StoredHeader& header,
                                     const DecodeRequest& request);
};

// The decoder for a format, or nothing for formats that hold no raster image we read (PDF, unknown).
const Codec* codecFor(ImageFormat format);

}  // namespace kavrix::imaging::detail
