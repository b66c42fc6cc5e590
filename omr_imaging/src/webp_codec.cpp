/*
 * Reads the size and orientation of WebP bytes through libwebp and decodes them to BGR pixels.
 * readHeader comes first: decode sizes its matrix, or checks its result, by the header it is
 * given, so both need the same bytes. Pictures with alpha go through a buffer that libwebp
 * allocates, the others straight into the matrix.
 */
#include "webp_codec.h"

#include <memory>

#include <webp/decode.h>
#include <webp/demux.h>

#include "exif_reader.h"
#include "pixel_conversion.h"

namespace kavrix::imaging::webp {
namespace {

using detail::DecodeRequest;
using detail::StoredHeader;

struct DemuxerDeleter {
    void operator()(WebPDemuxer* demuxer) const { WebPDemuxDelete(demuxer); }
};
struct WebpBufferDeleter {
    void operator()(uint8_t* buffer) const { WebPFree(buffer); }
};

// libwebp counts chunks from 1; 0 would ask for the last one.
constexpr int kFirstChunk = 1;
constexpr int kBgraChannels = 4;

// Bytes that cannot be demuxed, or that have no EXIF flag or chunk, count as topLeft, so missing
// metadata does not fail the header.
Orientation orientationOf(std::span<const uint8_t> bytes) {
    const WebPData data{bytes.data(), bytes.size()};
    std::unique_ptr<WebPDemuxer, DemuxerDeleter> demuxer(WebPDemux(&data));
    if (!demuxer || (WebPDemuxGetI(demuxer.get(), WEBP_FF_FORMAT_FLAGS) & EXIF_FLAG) == 0) return Orientation::topLeft;
    WebPChunkIterator chunk{};
    if (!WebPDemuxGetChunk(demuxer.get(), "EXIF", kFirstChunk, &chunk)) return Orientation::topLeft;
    const Orientation orientation = detail::orientationFromExif({chunk.chunk.bytes, chunk.chunk.size});
    WebPDemuxReleaseChunkIterator(&chunk);
    return orientation;
}

}  // namespace

std::optional<StoredHeader> readHeader(std::span<const uint8_t> bytes) {
    WebPBitstreamFeatures features{};
    if (WebPGetFeatures(bytes.data(), bytes.size(), &features) != VP8_STATUS_OK) return std::nullopt;
    if (features.width <= 0 || features.height <= 0) return std::nullopt;
    return StoredHeader{features.width, features.height, orientationOf(bytes)};
}

std::optional<cv::Mat> decode(std::span<const uint8_t> bytes, const StoredHeader& header, const DecodeRequest&) {
    WebPBitstreamFeatures features{};
    if (WebPGetFeatures(bytes.data(), bytes.size(), &features) != VP8_STATUS_OK) return std::nullopt;
    if (features.has_alpha) {
        int width = 0;
        int height = 0;
        std::unique_ptr<uint8_t, WebpBufferDeleter> bgra(WebPDecodeBGRA(bytes.data(), bytes.size(), &width, &height));
        // The matrix is built from the decoded size, so a size other than the header's is refused.
        if (!bgra || width != header.width || height != header.height) return std::nullopt;
        return detail::flattenOnWhite(bgra.get(), width, height, static_cast<size_t>(width) * kBgraChannels,
                                      detail::ChannelOrder::bgr);
    }
    cv::Mat bgr(header.height, header.width, CV_8UC3);
    // The size limit is the whole matrix, 300 x 50 = 15000 bytes for 100 x 50 pixels; libwebp
    // returns null if the picture needs more.
    if (WebPDecodeBGRInto(bytes.data(), bytes.size(), bgr.data, bgr.step * static_cast<size_t>(bgr.rows),
                          static_cast<int>(bgr.step)) == nullptr)
        return std::nullopt;
    return bgr;
}

}  // namespace kavrix::imaging::webp
