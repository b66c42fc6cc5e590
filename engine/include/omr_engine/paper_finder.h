#pragma once

#include <opencv2/core.hpp>

#include <array>

namespace kavrix::engine {

// Four corners in image pixels, in the order top-left, top-right, bottom-right, bottom-left.
using Quad = std::array<cv::Point2f, 4>;

struct PaperFinderParameters {
    // The page outline is looked for on a copy whose long side is at most this many pixels: enough
    // to place the corners within a few tenths of a percent, small enough to cost a millisecond.
    int workingLongSide = 480;
    // A bright region smaller than this fraction of the image is not a sheet of paper.
    double minAreaFraction = 0.18;
    // Paper must be clearly brighter than what surrounds it: Otsu's split between the two levels
    // must be at least this many grey levels (out of 255), otherwise the image has no paper.
    double minPaperContrast = 28.0;
    // Growing the paper over a shadow: edges weaker than this share of the paper outline's own
    // edge do not bound the paper (a shadow's soft edge is far weaker). The grown region must be
    // mostly bright already, may not cover (nearly) the whole image nor grow the bright region
    // beyond `maxGrowth` times, else it is not used.
    double edgeShare = 0.35;
    double minBrightShare = 0.5;
    double maxGrownShare = 0.97;
    double maxGrowth = 1.8;
    // The polygon fit tolerance, as a fraction of the contour's perimeter.
    double polygonTolerance = 0.02;
};

struct PaperSearch {
    Quad corners;        // image pixels
    bool found = false;  // false: `corners` is the full-image fall-back
};

// Finds the page outline in a grey image. Never fails: without paper it returns the image frame.
PaperSearch findPaper(const cv::Mat& grey, const PaperFinderParameters& parameters = {});

Quad fullImageQuad(cv::Size size);

// Orders four points as top-left, top-right, bottom-right, bottom-left.
Quad orderCorners(const std::array<cv::Point2f, 4>& points);

}  // namespace kavrix::engine
