#pragma once

#include "omr_engine/sheet_layout.h"

#include <opencv2/core.hpp>

#include <string>

namespace kavrix::engine {

struct PrintThumbnailParameters {
    // The page drawn small: its long side in pixels. Text, lines and logos still show, marks and
    // a millimetre or two of misplacement do not matter.
    int longSide = 96;
    // Bubbles are blanked out to this many radii: marks differ from sheet to sheet, the print
    // around them does not.
    double bubbleMaskRadii = 1.6;
};

// The page's print outside its bubbles, as ink above the paper (8-bit, one byte a pixel), and the
// mask of the pixels that count (255).
struct PrintThumbnail {
    cv::Mat ink;
    cv::Mat mask;
};

PrintThumbnail printThumbnail(const cv::Mat& grey, const SheetLayout& layout, const cv::Matx33d& mmToImage,
                              const PrintThumbnailParameters& parameters = {});

// How alike two thumbnails of one size are: the correlation of their ink where both count, from
// -1 to 1 (0 when they cannot be compared). The same form's print correlates clearly; a page
// turned round or another form's print does not.
double printAgreement(const PrintThumbnail& a, const PrintThumbnail& b);

// The thumbnail's ink as hexadecimal text, two digits a pixel, row by row, and back (an empty
// thumbnail when the text does not fit the size).
std::string thumbnailHex(const cv::Mat& ink);
cv::Mat thumbnailFromHex(const std::string& hex, cv::Size size);

}  // namespace kavrix::engine
