#pragma once

#include "entities/paper_corner.h"

#include <QString>

#include <vector>

namespace kavrix {

// Pictures for the screenshots of the scanning screens: the photographed demonstration sheet, its
// flat cut and its read overlay (drawn by the build beside the demonstration results).
struct ScanDemoPictures {
    QString photoPath;
    QString flatPath;
    QString overlayPath;
    int photoWidth = 0;
    int photoHeight = 0;
    // Where the sheet lies in the photo, in corner order.
    std::vector<PaperCorner> sheetCorners;
};

const ScanDemoPictures& scanDemoPictures();

}  // namespace kavrix
