#pragma once

#include <opencv2/core.hpp>

#include "omr_forms/form_geometry.h"

namespace kavrix::forms {

// Bubbles found on a clean greyscale render by a plain contour count: dark outlines, outer
// contours of about a bubble's size and round.
int countPrintedBubbles(const cv::Mat& grey, double dpi, const FormGeometry& geometry);

}  // namespace kavrix::forms
