#pragma once

#include <opencv2/core.hpp>

#include <optional>
#include <vector>

namespace kavrix::engine {

// The plane-to-plane map that best carries `from` onto `to` (four pairs or more): a direct linear
// solution on normalised points, refined to the least squared distances in `to`. Absent when the
// points are degenerate (all on one spot, or too few).
std::optional<cv::Matx33d> fitHomography(const std::vector<cv::Point2f>& from, const std::vector<cv::Point2f>& to);

// The affine map (three pairs or more) of least squared distances in `to`: where the pairs cover
// only a band of the page, a homography's perspective is not told by them and bends the rest.
std::optional<cv::Matx33d> fitAffine(const std::vector<cv::Point2f>& from, const std::vector<cv::Point2f>& to);

}  // namespace kavrix::engine
