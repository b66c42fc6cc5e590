/*
 * Maps an image format to the pair of functions that read its header and decode its pixels, so
 * callers need not name each codec.
 */
#include "codec_table.h"

#include "bmp_codec.h"
#include "jpeg_codec.h"
#include "png_codec.h"
#include "tiff_codec.h"
#include "webp_codec.h"

namespace kavrix::imaging::detail {
namespace {

constexpr Codec kJpeg{jpeg::readHeader, jpeg::decode};
constexpr Codec kPng{png::readHeader, png::decode};
constexpr Codec kWebp{webp::readHeader, webp::decode};
constexpr Codec kTiff{tiff::readHeader, tiff::decode};
constexpr Codec kBmp{bmp::readHeader, bmp::decode};

}  // namespace

// The returned pointer refers to a constant that lives as long as the program, so callers neither
// free it nor copy it. The switch has no default, which lets a compiler warn when a new
// ImageFormat is not handled.
const Codec* codecFor(ImageFormat format) {
    switch (format) {
        case ImageFormat::jpeg:
            return &kJpeg;
        case ImageFormat::png:
            return &kPng;
        case ImageFormat::webp:
            return &kWebp;
        case ImageFormat::tiff:
            return &kTiff;
        case ImageFormat::bmp:
            return &kBmp;
        case ImageFormat::pdf:
        case ImageFormat::unknown:
            return nullptr;
    }
    return nullptr;
}

}  // namespace kavrix::imaging::detail
