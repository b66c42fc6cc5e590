#pragma once

#include <opencv2/core/types.hpp>

#include <string>
#include <vector>

namespace kavrix::engine {

enum class GridKind { answers, studentNumber, studentName, booklet, tcKimlikNo };

// One grid of bubbles on the flat sheet, positions in millimetres from the page's top-left corner.
// Answer grids have one row per question and one column per choice. Identity grids have one
// column per character and one row per symbol of `symbols` (digits, letters).
struct BubbleGrid {
    GridKind kind = GridKind::answers;
    std::string name;       // section name for answer grids
    int firstQuestion = 0;  // answers: sheet-wide index of the grid's first row
    int rows = 0;
    int columns = 0;
    float radiusMm = 0.0f;
    std::vector<cv::Point2f> centresMm;  // row-major: centre(row, column) = centresMm[row * columns + column]
    std::vector<std::string> symbols;    // identity grids: the symbol of each row (UTF-8)
    // How far (mm) the printed rings of each reading line (an answer row, an identity column) sit
    // from where the grid puts them, measured after alignment; empty until the grid is aligned.
    std::vector<float> lineMisfitMm;

    cv::Point2f centre(int row, int column) const { return centresMm[static_cast<size_t>(row * columns + column)]; }
};

// Everything the reader needs to know about one form: its page, its bubbles and its marks.
struct SheetLayout {
    cv::Size2f pageMm;
    std::vector<BubbleGrid> grids;
    // Solid printed marks that place the sheet: corner squares or the timing track (top to
    // bottom along one edge); may be empty.
    std::vector<cv::Rect2f> registrationMarksMm;
    bool timingTrack = false;
    // Where the QR code's modules are printed; empty when the form has none.
    cv::Rect2f qrBoxMm;
    // Discovered layouts: the answer blocks' order was read off their printed question numbers.
    bool numberingRead = false;
};

}  // namespace kavrix::engine
