#pragma once

#include <opencv2/core.hpp>

#include <random>
#include <vector>

#include "corpus_maker/sheet_content.h"

namespace kavrix::corpus {

// Draws pencil and pen marks into an 8-bit BGR render of the form at dpi pixels per inch.
void paintMarks(cv::Mat& sheet, double dpi, const std::vector<DrawnMark>& marks, std::mt19937& random);

}  // namespace kavrix::corpus
