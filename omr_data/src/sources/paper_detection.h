#pragma once

#include <string>
#include <vector>

#include "entities/paper_corner.h"

namespace kavrix {

// Where the paper lies in one image: the upright preview, the cut-out sheet and the four corners.
struct PaperDetection {
    // Path of the preview JPEG; the corners are fractions of this image.
    std::string sourcePreviewPath;
    // Path of the flat JPEG (the cut-out sheet); empty when none was made.
    std::string flatImagePath;
    // Top-left, top-right, bottom-right, bottom-left, as fractions 0..1 of the preview.
    std::vector<PaperCorner> corners;
    // "auto" when estimated, "manual" when given by the caller; the engine may report other words.
    std::string cornersSource;
    int previewWidth = 0;
    int previewHeight = 0;

    bool operator==(const PaperDetection&) const = default;
};

}  // namespace kavrix
