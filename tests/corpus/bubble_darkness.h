#pragma once

#include <opencv2/core.hpp>

#include "omr_forms/form_geometry.h"

namespace kavrix::corpus {

// Mean darkness (255 - grey) over a bubble's disc, the disc given in image pixels.
double discDarkness(const cv::Mat& image, cv::Point2d centre, double radiusPx);

// The same for a bubble of a sheet drawn upright at dpi.
double bubbleDarkness(const cv::Mat& sheet, double dpi, const forms::Bubble& bubble);

}  // namespace kavrix::corpus
