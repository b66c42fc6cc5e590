#pragma once

#include <opencv2/core.hpp>

#include <vector>

namespace kavrix::engine {

// A blob that may be a bubble: a printed ring (its letter inside or not) or a filled mark.
struct BubbleCandidate {
    cv::Point2f centre;   // pixels
    float size = 0.0f;    // mean of the bounding box's sides
    float aspect = 1.0f;  // the box's width over its height
};

struct BubbleCandidates {
    float diameter = 0.0f;  // the sheet's bubble size in pixels; 0 when no bubbles were found
    float aspect = 1.0f;    // the sheet's bubble width over height: 1 for rings and boxes, more for ovals
    std::vector<BubbleCandidate> nodes;
};

struct BubbleCandidateParameters {
    // Local threshold window as a fraction of the image's long side: wider than a ring's stroke,
    // so rings come out at any bubble size (a filled disc wider than it still shows its outline).
    double thresholdWindowFraction = 0.025;
    double thresholdOffset = 10.0;  // grey levels below the local mean that count as ink
    int minSizePixels = 6;
    double maxSizeShortSideFraction = 0.25;
    // Bubbles are round, square or ovals lying on their side, width over height in this range
    // (digits and letters stand taller); the sheet's own shape is then measured, and a blob counts
    // when its shape lies within `maxAspectSpread` of it (overfilled marks stretch it a little).
    double minAspect = 1.0 / 1.3;
    double maxAspect = 2.0;
    double maxAspectSpread = 1.3;
    // A blob counts as a bubble when its size lies within these shares of the sheet's bubble
    // size: a mark bleeding over its ring is larger, a ring broken by light print smaller.
    double minSizeShare = 0.65;
    double maxSizeShare = 1.6;
    // Bubbles have a neighbour of their own size beside them, centre to centre this many sizes
    // apart; letters of a word stand closer, letters inside rings further apart than their size.
    double minNeighbourPitch = 1.05;
    double maxNeighbourPitch = 3.0;
};

// The print as ink (255) on paper (0): pixels darker than their neighbourhood's mean. Stages that
// judge print around the bubbles take it from here instead of thresholding the sheet again.
cv::Mat inkMask(const cv::Mat& grey, const BubbleCandidateParameters& parameters = {});

// Finds the bubbles of a sheet at whatever scale and shape it is printed: the common size and
// shape are the ones at which most blobs stand beside a neighbour of the same size and shape,
// as bubbles in rows do. The second form takes the sheet's inkMask.
BubbleCandidates findBubbleCandidates(const cv::Mat& grey, const BubbleCandidateParameters& parameters = {});
BubbleCandidates findBubbleCandidatesInInk(const cv::Mat& ink, const BubbleCandidateParameters& parameters = {});

// Bubbles side by side, left to right.
struct BubbleRun {
    std::vector<cv::Point2f> points;
    float y() const { return points.empty() ? 0.0f : (points.front().y + points.back().y) / 2; }
};

struct RunParameters {
    // Centres closer than this many diameters across (or down) share a row (column).
    double alignTolerance = 0.45;
    // Neighbours of one row stand at most this many diameters apart (centre to centre).
    double maxPitch = 2.4;
};

// Neighbours chained left to right into runs: each bubble's right neighbour is the nearest one
// beside it within a pitch. Local chaining keeps a slightly turned sheet's rows apart.
std::vector<BubbleRun> runsOf(const BubbleCandidates& candidates, const RunParameters& parameters = {});

}  // namespace kavrix::engine
