/*
 * Reads and writes PNG in memory through libspng, with a new context for each call. Decoding takes
 * one of three paths: images with transparency go through RGBA and are flattened on white, grey
 * images of at most 8 bits go straight into a grey matrix when grey is asked, and the rest go
 * through RGB. The first path returns BGR even for a grey request, so asking for grey does not
 * guarantee one channel. Encoding converts BGR to the RGB order that PNG stores.
 */
#include "png_codec.h"

#include <cstdlib>
#include <memory>

#include <spng.h>
#include <opencv2/imgproc.hpp>

#include "exif_reader.h"
#include "pixel_conversion.h"

namespace kavrix::imaging::png {
namespace {

using detail::DecodeRequest;
using detail::StoredHeader;

struct ContextDeleter {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using Context = std::unique_ptr<spng_ctx, ContextDeleter>;

// libspng hands over the encoded buffer as malloc memory, which must be released with free.
struct MallocDeleter {
    void operator()(void* buffer) const { std::free(buffer); }
};

// Text or metadata chunks beyond these sizes are a memory attack, not a scan.
constexpr size_t kMaxChunkBytes = size_t{16} << 20;
// Limit for all cached chunks together, where the one above holds for a single chunk; 64 << 20 is
// 64 MiB.
constexpr size_t kMaxCachedChunkBytes = size_t{64} << 20;
constexpr uint8_t kBitDepth = 8;
constexpr int kRgbaChannels = 4;

// The caller's bytes must outlive the returned context. A null context stands for a failed
// allocation or a refused buffer.
Context openForDecoding(std::span<const uint8_t> bytes) {
    Context context(spng_ctx_new(0));
    if (!context) return context;
    spng_set_chunk_limits(context.get(), kMaxChunkBytes, kMaxCachedChunkBytes);
    // libspng keeps the buffer pointer only; it never writes through it.
    if (spng_set_png_buffer(context.get(), const_cast<uint8_t*>(bytes.data()), bytes.size()) != 0) context.reset();
    return context;
}

// A tRNS chunk can make grey, truecolour or palette images transparent without an alpha channel,
// so the colour type alone does not settle it. The lookup returns nonzero when there is no such
// chunk.
bool hasTransparency(spng_ctx* context, const spng_ihdr& header) {
    if (header.color_type == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA || header.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA)
        return true;
    spng_trns transparency{};
    return spng_get_trns(context, &transparency) == 0;
}

std::optional<std::vector<uint8_t>> decodePixels(spng_ctx* context, spng_format format, int flags) {
    size_t size = 0;
    // The size depends on the output format as well as the dimensions: 100 x 50 pixels take 20000
    // bytes as RGBA8 but 15000 as RGB8.
    if (spng_decoded_image_size(context, format, &size) != 0) return std::nullopt;
    std::vector<uint8_t> pixels(size);
    if (spng_decode_image(context, pixels.data(), pixels.size(), format, flags) != 0) return std::nullopt;
    return pixels;
}

}  // namespace

std::optional<StoredHeader> readHeader(std::span<const uint8_t> bytes) {
    Context context = openForDecoding(bytes);
    spng_ihdr header{};
    // libspng rejects dimensions above 2^31 - 1, so the casts to int below cannot turn negative.
    if (!context || spng_get_ihdr(context.get(), &header) != 0) return std::nullopt;
    Orientation orientation = Orientation::topLeft;
    spng_exif exif{};
    // A missing Exif chunk is no error; the image then keeps the top-left orientation.
    if (spng_get_exif(context.get(), &exif) == 0)
        orientation = detail::orientationFromExif({reinterpret_cast<const uint8_t*>(exif.data), exif.length});
    return StoredHeader{static_cast<int>(header.width), static_cast<int>(header.height), orientation};
}

std::optional<cv::Mat> decode(std::span<const uint8_t> bytes, const StoredHeader& stored,
                              const DecodeRequest& request) {
    Context context = openForDecoding(bytes);
    spng_ihdr header{};
    if (!context || spng_get_ihdr(context.get(), &header) != 0) return std::nullopt;
    const int width = stored.width;
    const int height = stored.height;
    if (hasTransparency(context.get(), header)) {
        // SPNG_DECODE_TRNS applies the tRNS chunk to the alpha channel; without it those pixels
        // would come out opaque.
        const auto rgba = decodePixels(context.get(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
        if (!rgba) return std::nullopt;
        return detail::flattenOnWhite(rgba->data(), width, height, static_cast<size_t>(width) * kRgbaChannels,
                                      detail::ChannelOrder::rgb);
    }
    // Scans are mostly grey: decoded as they are stored, without a trip through colour.
    if (request.grey && header.color_type == SPNG_COLOR_TYPE_GRAYSCALE && header.bit_depth <= kBitDepth) {
        // A newly allocated matrix has no row padding, which is the layout libspng writes. With
        // one byte per pixel, total() is also the size in bytes.
        cv::Mat grey(height, width, CV_8UC1);
        if (spng_decode_image(context.get(), grey.data, grey.total(), SPNG_FMT_G8, 0) != 0) return std::nullopt;
        return grey;
    }
    auto rgb = decodePixels(context.get(), SPNG_FMT_RGB8, 0);
    if (!rgb) return std::nullopt;
    // The result needs storage of its own: the matrix built around rgb only borrows the vector,
    // which is gone once the function returns.
    cv::Mat converted;
    cv::cvtColor(cv::Mat(height, width, CV_8UC3, rgb->data()), converted,
                 request.grey ? cv::COLOR_RGB2GRAY : cv::COLOR_RGB2BGR);
    return converted;
}

// zlib level 1..9; 3 keeps scan-sized files small without the cost of the default.
constexpr int kCompressionLevel = 3;

std::vector<uint8_t> encode(const cv::Mat& image) {
    if (image.empty() || image.depth() != CV_8U) return {};
    cv::Mat pixels;
    uint8_t colourType = SPNG_COLOR_TYPE_GRAYSCALE;
    switch (image.channels()) {
        case 1:
            // The encoder takes one block without row padding, so a view into a larger image is
            // copied first. The converted matrices below are newly allocated and already
            // continuous.
            pixels = image.isContinuous() ? image : image.clone();
            break;
        case 3:
            cv::cvtColor(image, pixels, cv::COLOR_BGR2RGB);
            colourType = SPNG_COLOR_TYPE_TRUECOLOR;
            break;
        case 4:
            cv::cvtColor(image, pixels, cv::COLOR_BGRA2RGBA);
            colourType = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
            break;
        default:
            return {};
    }
    Context context(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!context) return {};
    // Must be set before encoding starts, or there is no memory buffer to fetch at the end.
    spng_set_option(context.get(), SPNG_ENCODE_TO_BUFFER, 1);
    // One fixed row filter and a light zlib level: a 300 dpi page encodes several times faster than
    // with adaptive filtering, for files only slightly larger.
    spng_set_option(context.get(), SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_UP);
    spng_set_option(context.get(), SPNG_IMG_COMPRESSION_LEVEL, kCompressionLevel);
    spng_ihdr header{};
    header.width = static_cast<uint32_t>(pixels.cols);
    header.height = static_cast<uint32_t>(pixels.rows);
    header.bit_depth = kBitDepth;
    header.color_type = colourType;
    if (spng_set_ihdr(context.get(), &header) != 0) return {};
    // SPNG_FMT_PNG says that the pixels already match the header's colour type and depth.
    // Finalising writes the end chunk that completes the file.
    if (spng_encode_image(context.get(), pixels.data, pixels.total() * pixels.elemSize(), SPNG_FMT_PNG,
                          SPNG_ENCODE_FINALIZE) != 0)
        return {};
    size_t length = 0;
    int error = 0;
    // Fetching the buffer passes its ownership to the caller, so it is held by a deleter before
    // the bytes are copied out.
    std::unique_ptr<void, MallocDeleter> png(spng_get_png_buffer(context.get(), &length, &error));
    if (!png || error != 0) return {};
    const auto* begin = static_cast<const uint8_t*>(png.get());
    return std::vector<uint8_t>(begin, begin + length);
}

}  // namespace kavrix::imaging::png
