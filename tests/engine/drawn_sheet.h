#pragma once

// Test sheets drawn from the forms geometry: exact positions, known marks.

#include <omr_forms/form_geometry.h>

#include <opencv2/core.hpp>

#include <optional>
#include <string>
#include <vector>

namespace kavrix::engine::testing {

struct SheetMarks {
    std::vector<std::optional<int>> choices;  // per question
    std::vector<int> doubleQuestions;         // a second full mark on choice (pick + 1) % choices
    std::vector<int> faintQuestions;          // a faint second mark (an erasure) on (pick + 1) % choices
    std::string studentNumber;                // digits, one per column
    std::string tcKimlikNo;
    std::string booklet;  // "A".."E" or empty
    bool withQr = true;
};

// The form at `dpi`, grey, upright.
cv::Mat drawSheet(const forms::FormGeometry& geometry, const SheetMarks& marks, double dpi);

// The sheet laid on a background (darker by default), seen in perspective (a phone photo).
cv::Mat photographed(const cv::Mat& sheet, double skew, int backgroundGrey = 70);

forms::FormGeometry geometryFor(forms::FormFamily family, int questions, int choices);

// A random fill of the answers with a fixed seed.
SheetMarks randomMarks(int questions, int choices, unsigned seed);

void writePng(const std::string& path, const cv::Mat& image);
void writeJpeg(const std::string& path, const cv::Mat& image, int quality = 90);

}  // namespace kavrix::engine::testing
