#pragma once

#include <nlohmann/json.hpp>

#include "corpus_maker/capture_simulator.h"

// How a capture is described in the truth files beside the images.

namespace kavrix::corpus {

// [x, y] pixels of the upright image, two decimals: top-left, top-right, bottom-right, bottom-left.
nlohmann::ordered_json paperCornersJson(const Capture& capture);

// "kind", "dpi" (scans), "format", "jpegQuality" (JPEG), "exifOrientation", "imageSize".
nlohmann::ordered_json captureDetailsJson(const Capture& capture);

}  // namespace kavrix::corpus
