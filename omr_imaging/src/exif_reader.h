#pragma once

#include <cstdint>
#include <span>

#include "omr_imaging/exif_orientation.h"

namespace kavrix::imaging::detail {

// The orientation tag of an EXIF block, given either with its "Exif\0\0" header (JPEG APP1)
// or as the bare TIFF structure (PNG eXIf, WebP EXIF chunks). topLeft when absent or invalid.
Orientation orientationFromExif(std::span<const uint8_t> exif);

// Tag values outside 1..8 mean "upright".
Orientation orientationFromTag(int value);

}  // namespace kavrix::imaging::detail
