#pragma once

#include <opencv2/core.hpp>

#include <array>
#include <vector>

namespace kavrix::engine {

// Four corners in image pixels, in the order top-left, top-right, bottom-right, bottom-left.
using Quad = std::array<cv::Point2f, 4>;

struct PaperEdgeParameters {
    // Brightness is compared as a logarithm: light and shadow multiply paper and surroundings
    // alike, so the step at the paper's edge keeps its size in a shadow, while the shadow's own
    // edge is a soft ramp with no step. A ratio of 1.13 (log 0.12) is the faintest paper edge
    // kept: white paper on a light grey desk.
    double minLogStep = 0.12;
    // The two sides of a step are compared this far (pixels of the working copy) from the edge:
    // past the blur of a photo reduced to the working size.
    double stepGapPx = 2.0;
    // A step is sharp when the fall over the narrow gap is at least this share of the fall over
    // the wide one: a paper edge falls at once, a shadow's edge over many pixels.
    double wideGapPx = 6.0;
    double minSharpness = 0.6;
    // A side is supported at a point when the step lies within this many pixels of it.
    double reachPx = 2.5;
    // Refining: the step is looked for this far (pixels) on both sides of the first outline.
    double refineReachPx = 8.0;
    int pointsPerSide = 32;
    // Points are spread between these shares of each side (a cut-off or folded corner is no side).
    double sideStart = 0.06;
    double sideEnd = 0.94;
};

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
    // Areas bounded by steps of brightness steeper than each of these (log brightness per pixel
    // of the working copy) are outlines too: a paper edge on a light desk is about 0.1, a
    // shadow's soft edge under 0.05, a dark desk's grain up to 0.25.
    std::vector<double> edgeSlopeLevels{0.03, 0.05, 0.08};
    // Such an area may be smaller than a bright region (a narrow strip photographed from afar):
    // its sides' steps, not its size, tell it from the desk's blotches.
    double minBoundedAreaFraction = 0.05;
    PaperEdgeParameters edges;
    // The outline taken is the one whose sides follow the paper's edge best; below this mean share
    // of its sides none is the paper's (the bright region is then kept only where it meets the
    // image frame: a scan whose paper fills the picture).
    double minEdgeSupport = 0.5;
    // Outlines this close to the best one's support count as tied; the largest of them is taken.
    double supportTie = 0.08;
    double frameMargin = 0.01;
};

struct PaperSearch {
    Quad corners;        // image pixels
    bool found = false;  // false: `corners` is the full-image fall-back
};

// Finds the page outline in a grey image. Never fails: without paper it returns the image frame.
PaperSearch findPaper(const cv::Mat& grey, const PaperFinderParameters& parameters = {});

Quad fullImageQuad(cv::Size size);

// Whether every corner lies within `margin` (share of the side) of the image frame's corner.
bool hugsFrame(const Quad& quad, cv::Size size, double margin);

// Orders four points as top-left, top-right, bottom-right, bottom-left.
Quad orderCorners(const std::array<cv::Point2f, 4>& points);

}  // namespace kavrix::engine
