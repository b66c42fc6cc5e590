/*
 * Decodes an image in steps that grow in cost: sniff the format, pick its codec, read the header,
 * check the pixel count, and only then decode. The pixels are next brought to the requested
 * channels and turned upright. A step that fails ends the call with an empty image, the format
 * found so far and a DecodeError.
 */
#include "omr_imaging/image_decoder.h"

#include "codec_table.h"
#include "jpeg_codec.h"
#include "pixel_conversion.h"
#include "tiff_codec.h"

namespace kavrix::imaging {
namespace {

DecodeResult failure(ImageFormat format, DecodeError error) { return DecodeResult{cv::Mat(), format, error}; }

// The size the decoder will allocate: JPEG may decode reduced, the others at full size.
ImageSize decodedSize(ImageFormat format, const detail::StoredHeader& header, const DecodeOptions& options) {
    if (format == ImageFormat::jpeg) return jpeg::scaledSize(header, options.minShortSide);
    return {header.width, header.height};
}

}  // namespace

std::string_view decodeErrorReason(DecodeError error) {
    switch (error) {
        case DecodeError::empty:
            return "empty";
        case DecodeError::unsupportedFormat:
            return "unsupported_format";
        case DecodeError::tooLarge:
            return "too_large";
        case DecodeError::decodeFailed:
            return "decode_failed";
    }
    return "decode_failed";
}

int pageCount(std::span<const uint8_t> bytes) {
    return sniffFormat(bytes) == ImageFormat::tiff ? tiff::pageCount(bytes) : 1;
}

DecodeResult decode(std::span<const uint8_t> bytes, const DecodeOptions& options) {
    if (bytes.empty()) return failure(ImageFormat::unknown, DecodeError::empty);
    const ImageFormat format = sniffFormat(bytes);
    const detail::Codec* codec = detail::codecFor(format);
    if (codec == nullptr) return failure(format, DecodeError::unsupportedFormat);
    // Another page of a single-page format is an error; page 0 is not silently returned instead.
    if (options.page != 0 && format != ImageFormat::tiff) return failure(format, DecodeError::decodeFailed);
    // TIFF bypasses the table's readHeader because size and orientation belong to the requested
    // page, and that function takes no page number.
    const std::optional<detail::StoredHeader> header =
        format == ImageFormat::tiff ? tiff::readPageHeader(bytes, options.page) : codec->readHeader(bytes);
    if (!header) return failure(format, DecodeError::decodeFailed);
    const ImageSize size = decodedSize(format, *header, options);
    // The product is computed in 64 bits, since 50000 x 50000 is 2,500,000,000 and does not fit a
    // 32-bit int. A count equal to the limit passes: 10000 x 10000 is accepted by default.
    if (int64_t{size.width} * size.height > options.maxPixels) return failure(format, DecodeError::tooLarge);
    const detail::DecodeRequest request{options.grey, options.minShortSide, options.page};
    const std::optional<cv::Mat> stored = codec->decode(bytes, *header, request);
    if (!stored || stored->empty()) return failure(format, DecodeError::decodeFailed);
    // grey is only a hint to the codec, so the channels are settled here whatever it returned. The
    // orientation comes from the header, as the codec's pixels are still in stored order.
    const cv::Mat upright = applyOrientation(detail::withChannels(*stored, options.grey), header->orientation);
    return DecodeResult{upright, format, std::nullopt};
}

}  // namespace kavrix::imaging
