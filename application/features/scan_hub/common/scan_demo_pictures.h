#pragma once

#include "entities/paper_corner.h"

#include <QString>

#include <vector>

namespace kavrix {

// Pictures for the screenshots of the scanning screens: a photographed answer sheet, its flat cut
// and a read overlay, drawn once into the temporary directory.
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

} // namespace kavrix
