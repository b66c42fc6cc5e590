#pragma once

#include "omr_engine/sheet_layout.h"

#include <opencv2/core.hpp>

#include <optional>
#include <vector>

namespace kavrix::engine {

// A point of the page in millimetres and where it was seen in the image.
struct PointPair {
    cv::Point2f mm;
    cv::Point2f image;
};

struct RegistrationParameters {
    // A mark is looked for this far (mm) around where the first estimate puts it (an outline
    // corner hidden by a shadow misplaces a corner square by a centimetre), but never farther
    // than this fraction of the distance to its nearest neighbouring mark.
    float searchRadiusMm = 15.0f;
    float neighbourFraction = 0.45f;
    // A dark blob counts as the mark when its area lies within these factors of the printed one
    // and it fills at least this much of its bounding box (marks are solid rectangles).
    float minAreaRatio = 0.35f;
    float maxAreaRatio = 2.5f;
    float minFill = 0.6f;
    // A point further than this (mm) from the fitted transform is an outlier.
    double outlierMm = 1.2;
    // The refit without outliers is kept only when its points still spread this far (mm, standard
    // deviation) across their main line: without the QR corners a timing track fixes no width.
    double minSpreadMm = 5.0;
};

struct MarkSearch {
    std::vector<PointPair> found;
    std::vector<cv::Rect2f> missedMm;  // marks not seen, for the overlay and for doubt
};

// Finds the layout's solid registration marks near where `mmToImage` predicts them.
MarkSearch findMarks(const cv::Mat& grey, const SheetLayout& layout, const cv::Matx33d& mmToImage,
                     const RegistrationParameters& parameters = {});

// Fits the page-to-image mapping to the pairs. With `perspective` a homography (photos), else an
// affine map (flatbed scans, where a homography from marks on one edge would be ill-conditioned).
// Needs at least four pairs; absent when they do not agree.
std::optional<cv::Matx33d> fitPageTransform(const std::vector<PointPair>& pairs, bool perspective, double pixelsPerMm,
                                            const RegistrationParameters& parameters = {});

// Pixels per millimetre of a transform near a page point.
double localScale(const cv::Matx33d& mmToImage, cv::Point2f mm);

cv::Point2f mapPoint(const cv::Matx33d& transform, cv::Point2f point);

}  // namespace kavrix::engine
