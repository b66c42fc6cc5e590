#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace kavrix::imaging {

struct ImageSize {
    int width = 0;
    int height = 0;

    bool operator==(const ImageSize&) const = default;
};

// The upright pixel size read from the header alone (no pixel data is decoded); a quarter-turn
// EXIF orientation swaps width and height. Absent when the format is unknown or the header broken.
std::optional<ImageSize> probeSize(std::span<const uint8_t> bytes);

}  // namespace kavrix::imaging
