#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include <opencv2/core/mat.hpp>

#include "omr_imaging/image_format.h"

namespace kavrix::imaging {

// 100 megapixels: a BGR copy of that is 300 MB, far beyond any scan or phone photo.
inline constexpr int64_t kDefaultMaxPixels = 100'000'000;

struct DecodeOptions {
    // One 8-bit channel instead of BGR.
    bool grey = false;
    // JPEG only: decode at the smallest DCT scale whose shorter side stays at least this many
    // pixels (0 = full size). Other formats always decode at full size.
    int minShortSide = 0;
    // Images with more pixels (after JPEG scaling) are refused from their header, before any
    // pixel memory is allocated.
    int64_t maxPixels = kDefaultMaxPixels;
    // 0-based page of a multi-page TIFF (see pageCount); every other format has only page 0.
    int page = 0;
};

enum class DecodeError { empty, unsupportedFormat, tooLarge, decodeFailed };

// Machine-readable reason: "empty", "unsupported_format", "too_large", "decode_failed".
std::string_view decodeErrorReason(DecodeError error);

struct DecodeResult {
    // 8-bit grey or BGR, upright (EXIF orientation applied), alpha flattened on white.
    // Empty when decoding failed.
    cv::Mat image;
    ImageFormat format = ImageFormat::unknown;
    std::optional<DecodeError> error;

    bool ok() const { return !error.has_value(); }
    // Empty text when ok.
    std::string_view reason() const { return error ? decodeErrorReason(*error) : std::string_view{}; }
};

// Pages of the image: the directories of a TIFF, 1 for every other format (0 for a broken TIFF).
int pageCount(std::span<const uint8_t> bytes);

// Decodes JPEG, PNG, WebP, TIFF (the page asked for) and BMP; the format comes from the content.
// Never throws or crashes on broken input: failures come back as a reason.
DecodeResult decode(std::span<const uint8_t> bytes, const DecodeOptions& options = {});

}  // namespace kavrix::imaging
