#pragma once

#include "omr_engine/engine_failure.h"

#include <opencv2/core.hpp>

#include <cstdint>
#include <span>
#include <string>

namespace kavrix::engine {

struct ImageLoaderParameters {
    // Refused without decoding: an A4 page at 1200 dpi is 140 megapixels of which nobody needs all,
    // a phone photo is at most ~50. Larger headers are broken files or decompression bombs.
    int64_t maxPixels = 100'000'000;
    // Short side kept when a JPEG is decoded at a reduced DCT scale: A4 bubbles stay ~10 px wide.
    int minShortSide = 1000;
    // Smaller images cannot hold a readable form.
    int minSide = 64;
    // PDF pages are rendered at this resolution.
    double pdfDpi = 200.0;
};

struct LoadedImage {
    cv::Mat grey;        // upright, 8-bit
    std::string format;  // "jpeg", "png", ..., "pdf"
    int pageCount = 1;   // pages of the document (PDF, TIFF); 1 for a single image
};

// Decodes the 1-based `page` of image bytes (a page beyond a single image or the document is a
// failure); the format comes from the content. `pdfModulePath` is the PDF module loaded only for
// PDF input.
Outcome<LoadedImage> loadImage(std::span<const uint8_t> bytes, const std::string& pdfModulePath,
                               const ImageLoaderParameters& parameters = {}, int page = 1);

// Reads and decodes a file.
Outcome<LoadedImage> loadImageFile(const std::string& path, const std::string& pdfModulePath,
                                   const ImageLoaderParameters& parameters = {}, int page = 1);

// The pages of a document file without decoding any (1 for a single image): a PDF is opened in
// the same capped child as a page's rendering, a TIFF's directories are counted.
Outcome<int> countPagesOfFile(const std::string& path, const std::string& pdfModulePath);

}  // namespace kavrix::engine
