/*
 * Reports the size of an encoded image as displayed, taken from its header; an unsupported format
 * or an unreadable header gives nullopt.
 */
#include "omr_imaging/image_probe.h"

#include <utility>

#include "codec_table.h"

namespace kavrix::imaging {

std::optional<ImageSize> probeSize(std::span<const uint8_t> bytes) {
    const detail::Codec* codec = detail::codecFor(sniffFormat(bytes));
    if (codec == nullptr) return std::nullopt;
    const std::optional<detail::StoredHeader> header = codec->readHeader(bytes);
    if (!header) return std::nullopt;
    ImageSize size{header->width, header->height};
    // An image stored as 4000 x 3000 with a quarter turn is reported as 3000 x 4000.
    if (swapsAxes(header->orientation)) std::swap(size.width, size.height);
    return size;
}

}  // namespace kavrix::imaging
