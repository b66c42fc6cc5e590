/*
 * Reads BMP data through stb_image and hands back BGR pixels. readHeader gives the size without
 * decoding, so the caller can check it first; decode then takes that header and insists that the
 * pixels match it. Both refuse data whose length does not fit the int that stb_image takes.
 */
#include "bmp_codec.h"

#include <climits>
#include <memory>

#include <opencv2/imgproc.hpp>

#include "pixel_conversion.h"

// Only the BMP reader of stb_image, kept private to this file.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb_image.h>

namespace kavrix::imaging::bmp {
namespace {

using detail::DecodeRequest;
using detail::StoredHeader;

// stb_image allocates the pixel buffer, so it must be released by its own function and not by
// delete.
struct StbDeleter {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

constexpr int kRgbChannels = 3;
constexpr int kRgbaChannels = 4;

// BITMAPFILEHEADER: "BM", then the whole file's size as a little-endian 32-bit number.
constexpr size_t kFileSizeOffset = 2;
constexpr size_t kFileSizeBytes = 4;
constexpr int kBitsPerByte = 8;

bool fitsStb(std::span<const uint8_t> bytes) { return bytes.size() <= static_cast<size_t>(INT_MAX); }

// stb_image reads zeros past the end of the data, so a cut-off file would decode as black rows.
bool shorterThanDeclared(std::span<const uint8_t> bytes) {
    // Data too short to hold the size field counts as cut off, and the loop below relies on at
    // least six bytes.
    if (bytes.size() < kFileSizeOffset + kFileSizeBytes) return true;
    size_t declared = 0;
    // Widening to size_t before the shift keeps the top byte from overflowing an int. The bytes 36
    // 00 03 00 (hex) give 0x00030036, which is 196662.
    for (size_t i = 0; i < kFileSizeBytes; ++i) declared |= size_t{bytes[kFileSizeOffset + i]} << (kBitsPerByte * i);
    // Extra bytes after the declared end are accepted; only missing ones are refused.
    return declared > bytes.size();
}

}  // namespace

std::optional<StoredHeader> readHeader(std::span<const uint8_t> bytes) {
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!fitsStb(bytes) ||
        stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels) != 1)
        return std::nullopt;
    if (width <= 0 || height <= 0) return std::nullopt;
    return StoredHeader{width, height, Orientation::topLeft};
}

std::optional<cv::Mat> decode(std::span<const uint8_t> bytes, const StoredHeader& header, const DecodeRequest&) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The cut-off test is made here and not in readHeader, so a truncated file can still report
    // its size and then fail to decode. The info call comes before loading because the channel
    // count decides what to ask for.
    if (!fitsStb(bytes) || shorterThanDeclared(bytes) ||
        stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels) != 1)
        return std::nullopt;
    // Four channels are kept so that alpha can be flattened; everything else, grey included, is
    // expanded to RGB.
    const int wanted = channels == kRgbaChannels ? kRgbaChannels : kRgbChannels;
    std::unique_ptr<stbi_uc, StbDeleter> pixels(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, wanted));
    // The size limit was checked against the header passed in, so pixels of another size are
    // refused.
    if (!pixels || width != header.width || height != header.height) return std::nullopt;
    if (wanted == kRgbaChannels)
        return detail::flattenOnWhite(pixels.get(), width, height, static_cast<size_t>(width) * kRgbaChannels,
                                      detail::ChannelOrder::rgb);
    cv::Mat bgr;
    // The inner Mat only wraps the stb_image buffer, which is freed on return; cvtColor writes
    // into memory that bgr owns, so the result outlives it.
    cv::cvtColor(cv::Mat(height, width, CV_8UC3, pixels.get()), bgr, cv::COLOR_RGB2BGR);
    return bgr;
}

}  // namespace kavrix::imaging::bmp
