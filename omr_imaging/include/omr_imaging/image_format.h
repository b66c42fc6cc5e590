#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kavrix::imaging {

enum class ImageFormat { jpeg, png, webp, tiff, bmp, pdf, unknown };

// The format named by the leading magic bytes; file names lie (WebP files named .jpg are common).
ImageFormat sniffFormat(std::span<const uint8_t> bytes);

// Lower-case name for messages and JSON: "jpeg", "png", ..., "unknown".
std::string_view formatName(ImageFormat format);

}  // namespace kavrix::imaging
