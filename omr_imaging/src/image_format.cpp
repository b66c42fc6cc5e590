/*
 * Recognises an image container from its leading bytes and gives each format a lowercase name.
 * Sniffing compares the buffer with fixed signatures in order and returns on the first match, so
 * nothing is decoded and a file with damaged pixels can still be classified. A buffer too short
 * for a signature just fails that test, and an empty one ends as unknown.
 */
#include "omr_imaging/image_format.h"

#include <algorithm>
#include <array>

namespace kavrix::imaging {
namespace {

bool hasPrefix(std::span<const uint8_t> bytes, std::span<const uint8_t> prefix, size_t offset = 0) {
    // The size check comes first so that std::equal cannot read past the buffer: the WebP tag at
    // offset 8 needs 8 + 4 = 12 bytes.
    return bytes.size() >= offset + prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

constexpr std::array<uint8_t, 3> kJpegMagic{0xFF, 0xD8, 0xFF};
constexpr std::array<uint8_t, 8> kPngMagic{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::array<uint8_t, 4> kRiffMagic{'R', 'I', 'F', 'F'};
constexpr std::array<uint8_t, 4> kWebpMagic{'W', 'E', 'B', 'P'};
constexpr size_t kWebpMagicOffset = 8;
constexpr std::array<uint8_t, 4> kTiffLittleEndianMagic{'I', 'I', 42, 0};
constexpr std::array<uint8_t, 4> kTiffBigEndianMagic{'M', 'M', 0, 42};
constexpr std::array<uint8_t, 4> kBigTiffLittleEndianMagic{'I', 'I', 43, 0};
constexpr std::array<uint8_t, 4> kBigTiffBigEndianMagic{'M', 'M', 0, 43};
constexpr std::array<uint8_t, 2> kBmpMagic{'B', 'M'};
constexpr std::array<uint8_t, 5> kPdfMagic{'%', 'P', 'D', 'F', '-'};

}  // namespace

ImageFormat sniffFormat(std::span<const uint8_t> bytes) {
    if (hasPrefix(bytes, kJpegMagic)) return ImageFormat::jpeg;
    if (hasPrefix(bytes, kPngMagic)) return ImageFormat::png;
    // RIFF is a general container, so the tag at offset 8 must match too; other RIFF files fall
    // through to unknown.
    if (hasPrefix(bytes, kRiffMagic) && hasPrefix(bytes, kWebpMagic, kWebpMagicOffset)) return ImageFormat::webp;
    if (hasPrefix(bytes, kTiffLittleEndianMagic) || hasPrefix(bytes, kTiffBigEndianMagic) ||
        hasPrefix(bytes, kBigTiffLittleEndianMagic) || hasPrefix(bytes, kBigTiffBigEndianMagic))
        return ImageFormat::tiff;
    if (hasPrefix(bytes, kBmpMagic)) return ImageFormat::bmp;
    if (hasPrefix(bytes, kPdfMagic)) return ImageFormat::pdf;
    return ImageFormat::unknown;
}

std::string_view formatName(ImageFormat format) {
    switch (format) {
        case ImageFormat::jpeg:
            return "jpeg";
        case ImageFormat::png:
            return "png";
        case ImageFormat::webp:
            return "webp";
        case ImageFormat::tiff:
            return "tiff";
        case ImageFormat::bmp:
            return "bmp";
        case ImageFormat::pdf:
            return "pdf";
        case ImageFormat::unknown:
            return "unknown";
    }
    // Reached only by a value that none of the cases names.
    return "unknown";
}

}  // namespace kavrix::imaging
