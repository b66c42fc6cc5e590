#pragma once

#include "omr_engine/paper_finder.h"

#include <opencv2/core.hpp>

#include <array>
#include <optional>

namespace kavrix::engine {

// The logarithm of brightness (float), the scale on which edges are measured.
cv::Mat logBrightness(const cv::Mat& grey);

// For each side of the quad (top, right, bottom, left in page order), the share of its points
// where the image steps down from inside the quad to outside: 1 on a real paper edge, near 0
// across paper, a shadow's edge or the image frame.
std::array<double, 4> sideSupport(const cv::Mat& logImage, const Quad& quad, const PaperEdgeParameters& parameters);

// Where two lines (direction x, y, then a point x, y, as cv::fitLine gives them) cross; none
// when they run parallel.
std::optional<cv::Point2f> intersectLines(const cv::Vec4f& a, const cv::Vec4f& b);

// The quad moved onto the steps near its sides: each side a line fitted through them. The quad
// itself when a side finds too few steps to fit.
Quad snapToEdges(const cv::Mat& logImage, const Quad& quad, const PaperEdgeParameters& parameters);

}  // namespace kavrix::engine
