/*
 * Adapts the TIFF backend's C functions to the codec types. Each operation fetches the backend and
 * turns its absence into the usual failure value. Decoding needs the header of the requested page,
 * receives RGBA rows and flattens them to BGR, even when grey is asked.
 */
#include "tiff_codec.h"

#include <cstdint>
#include <vector>

#include "exif_reader.h"
#include "pixel_conversion.h"
#include "tiff_backend.h"

namespace kavrix::imaging::tiff {
namespace {

using detail::DecodeRequest;
using detail::StoredHeader;

constexpr int kRgbaChannels = 4;

}  // namespace

std::optional<StoredHeader> readHeader(std::span<const uint8_t> bytes) { return readPageHeader(bytes, 0); }

std::optional<StoredHeader> readPageHeader(std::span<const uint8_t> bytes, int page) {
    const detail::TiffBackend* backend = detail::tiffBackend();
    KavrixTiffPage facts{};
    if (backend == nullptr || backend->readPage(bytes.data(), bytes.size(), page, &facts) != kavrixTiffOk)
        return std::nullopt;
    return StoredHeader{facts.width, facts.height, detail::orientationFromTag(facts.orientationTag)};
}

int pageCount(std::span<const uint8_t> bytes) {
    const detail::TiffBackend* backend = detail::tiffBackend();
    // Without a backend the count is 0, the same answer as for a file that cannot be opened.
    return backend == nullptr ? 0 : backend->pageCount(bytes.data(), bytes.size());
}

std::optional<cv::Mat> decode(std::span<const uint8_t> bytes, const StoredHeader& header,
                              const DecodeRequest& request) {
    const detail::TiffBackend* backend = detail::tiffBackend();
    if (backend == nullptr) return std::nullopt;
    // Widening before the multiplication avoids int overflow: a width of 600000000 times 4 exceeds
    // a 32-bit int.
    const size_t rowBytes = static_cast<size_t>(header.width) * kRgbaChannels;
    std::vector<uint8_t> rgba(rowBytes * static_cast<size_t>(header.height));
    // The backend fills width * height * 4 bytes, so it must get the same dimensions that sized
    // the buffer.
    if (backend->decodeRgba(bytes.data(), bytes.size(), request.page, header.width, header.height, rgba.data()) !=
        kavrixTiffOk)
        return std::nullopt;
    return detail::flattenOnWhite(rgba.data(), header.width, header.height, rowBytes, detail::ChannelOrder::rgb);
}

}  // namespace kavrix::imaging::tiff
