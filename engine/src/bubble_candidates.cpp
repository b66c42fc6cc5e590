/*
 * Finds blobs of ink that may be bubbles and chains them into horizontal runs. A grey image is
 * thresholded into an ink mask, connected parts of plausible size and proportion become blobs, and
 * the size and shape common among blobs with a similar neighbour set the diameter and aspect that
 * candidates must come close to. The runs are then linked from the candidates' centres, with that
 * diameter as the unit of length.
 */
#include "omr_engine/bubble_candidates.h"

#include "omr_engine/label_statistics.h"
#include "omr_engine/middle_value.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <map>

namespace kavrix::engine {
namespace {

std::vector<BubbleCandidate> squareBlobs(const cv::Mat& ink, const BubbleCandidateParameters& p) {
    const LabelledParts parts = labelParts(ink, 8);
    const double maxSize = p.maxSizeShortSideFraction * std::min(ink.cols, ink.rows);
    std::vector<BubbleCandidate> blobs;
    for (size_t i = 1; i < parts.boxes.size(); ++i) {
        const cv::Rect& box = parts.boxes[i];
        const double w = box.width, h = box.height;
        if (std::min(w, h) < p.minSizePixels || std::max(w, h) > maxSize || w > p.maxAspect * h || w < p.minAspect * h)
            continue;
        blobs.push_back({{static_cast<float>(box.x + w / 2), static_cast<float>(box.y + h / 2)},
                         static_cast<float>((w + h) / 2),
                         static_cast<float>(w / h)});
    }
    // The neighbour search stops at the first blob too far to the right, which is right only in
    // this order.
    std::sort(blobs.begin(), blobs.end(), [](const auto& a, const auto& b) { return a.centre.x < b.centre.x; });
    return blobs;
}

// Recovers the box width from the mean of the sides and their ratio: a 30 by 20 box has size 25
// and aspect 1.5, and 2 * 25 * 1.5 / 2.5 = 30.
float width(const BubbleCandidate& blob) { return 2.0f * blob.size * blob.aspect / (1.0f + blob.aspect); }

// Comparing logarithms treats wider and narrower alike: a spread of 1.2 accepts ratios between 1 /
// 1.2 and 1.2. The spread must be above 1, or nothing matches.
bool sameShape(float aspect, float other, double spread) {
    return std::abs(std::log(aspect / other)) < std::log(spread);
}

// Whether a blob has a neighbour of its own size and shape beside it at a bubble's pitch (blobs
// sorted by x).
bool hasRowNeighbour(const std::vector<BubbleCandidate>& blobs, size_t i, const BubbleCandidateParameters& p) {
    const BubbleCandidate& a = blobs[i];
    const float w = width(a);
    // The search goes rightwards only, so the last blob of a row has no neighbour of its own: a
    // row of five counts four times.
    for (size_t j = i + 1; j < blobs.size(); ++j) {
        const BubbleCandidate& b = blobs[j];
        const float dx = b.centre.x - a.centre.x;
        if (dx > p.maxNeighbourPitch * w) break;
        if (dx < p.minNeighbourPitch * w || std::abs(b.centre.y - a.centre.y) > 0.25f * a.size) continue;
        if (std::abs(b.size / a.size - 1.0f) < 0.2f && sameShape(a.aspect, b.aspect, 1.2)) return true;
    }
    return false;
}

struct Shape {
    float size = 0.0f;
    float aspect = 1.0f;
};

// The size and shape most blobs in rows share, from a histogram of sizes in steps of a tenth
// and of shapes in steps of a seventh.
Shape commonShape(const std::vector<BubbleCandidate>& blobs, const BubbleCandidateParameters& p) {
    // Logarithmic steps make each bin cover the same ratio at any scale. A size of 20 falls in bin
    // 31, whose middle is about 20.1, and 22 falls in bin 32.
    const double sizeStep = std::log(1.1), aspectStep = std::log(1.15);
    const auto binOf = [&](const BubbleCandidate& b) {
        return std::pair{static_cast<int>(std::floor(std::log(b.size) / sizeStep)),
                         static_cast<int>(std::floor(std::log(b.aspect) / aspectStep))};
    };
    std::map<std::pair<int, int>, int> bins;
    std::vector<const BubbleCandidate*> paired;
    for (size_t i = 0; i < blobs.size(); ++i) {
        if (!hasRowNeighbour(blobs, i, p)) continue;
        paired.push_back(&blobs[i]);
        ++bins[binOf(blobs[i])];
    }
    // The zero size returned here tells the caller that no bubble size was found, and it then
    // returns no candidates.
    if (paired.empty()) return {};
    std::pair<int, int> peak = bins.begin()->first;
    int best = -1;
    for (const auto& [bin, count] : bins) {
        // Each bin is scored together with its eight neighbours, so bubbles whose sizes straddle a
        // bin edge are not outvoted. On a tie the earlier bin, the one of smaller size, stays.
        int around = 0;
        for (int ds = -1; ds <= 1; ++ds)
            for (int da = -1; da <= 1; ++da)
                if (const auto it = bins.find({bin.first + ds, bin.second + da}); it != bins.end())
                    around += it->second;
        if (around > best) {
            best = around;
            peak = bin;
        }
    }
    const double peakSize = std::exp((peak.first + 0.5) * sizeStep),
                 peakAspect = std::exp((peak.second + 0.5) * aspectStep);
    // The peak bin gives only a coarse shape; the middle values of the paired blobs within a
    // factor of 1.25 of it refine the result.
    std::vector<float> sizes, aspects;
    for (const BubbleCandidate* b : paired)
        if (std::abs(std::log(b->size / peakSize)) < std::log(1.25) &&
            std::abs(std::log(b->aspect / peakAspect)) < std::log(1.25)) {
            sizes.push_back(b->size);
            aspects.push_back(b->aspect);
        }
    return {middleValue(sizes), middleValue(aspects)};
}

}  // namespace

cv::Mat inkMask(const cv::Mat& grey, const BubbleCandidateParameters& p) {
    cv::Mat ink;
    if (grey.empty()) return ink;
    const int longSide = std::max(grey.cols, grey.rows);
    // The threshold window must be odd, so the lowest bit is set: 40 becomes 41. Small images
    // still get at least 11 pixels.
    const int window = std::max(11, static_cast<int>(p.thresholdWindowFraction * longSide) | 1);
    cv::adaptiveThreshold(grey, ink, 255, cv::ADAPTIVE_THRESH_MEAN_C, cv::THRESH_BINARY_INV, window, p.thresholdOffset);
    return ink;
}

BubbleCandidates findBubbleCandidates(const cv::Mat& grey, const BubbleCandidateParameters& p) {
    return findBubbleCandidatesInInk(inkMask(grey, p), p);
}

BubbleCandidates findBubbleCandidatesInInk(const cv::Mat& ink, const BubbleCandidateParameters& p) {
    BubbleCandidates out;
    if (ink.empty()) return out;
    const std::vector<BubbleCandidate> blobs = squareBlobs(ink, p);
    const Shape shape = commonShape(blobs, p);
    out.diameter = shape.size;
    out.aspect = shape.aspect;
    if (out.diameter <= 0.0f) return out;
    // All blobs are tested here, not just those with a neighbour, so a bubble at the end of a row
    // or standing alone is kept.
    for (const BubbleCandidate& blob : blobs)
        if (blob.size >= p.minSizeShare * out.diameter && blob.size <= p.maxSizeShare * out.diameter &&
            sameShape(blob.aspect, out.aspect, p.maxAspectSpread))
            out.nodes.push_back(blob);
    return out;
}

std::vector<BubbleRun> runsOf(const BubbleCandidates& candidates, const RunParameters& p) {
    const float d = candidates.diameter;
    std::vector<cv::Point2f> centres;
    for (const BubbleCandidate& c : candidates.nodes) centres.push_back(c.centre);
    std::sort(centres.begin(), centres.end(), [](auto a, auto b) { return a.x < b.x; });
    const size_t n = centres.size();
    std::vector<int> next(n, -1);
    std::vector<bool> hasPrevious(n, false);
    // Going left to right, each centre links to the nearest free one on its right at about the
    // same height. A centre already claimed is passed over, so chains never merge.
    for (size_t i = 0; i < n; ++i) {
        float bestDx = static_cast<float>(p.maxPitch * d);
        for (size_t j = i + 1; j < n; ++j) {
            const float dx = centres[j].x - centres[i].x;
            if (dx > p.maxPitch * d) break;
            // Centres closer in x than the tolerance are taken as the same place in the row, not
            // as the next bubble.
            if (dx < p.alignTolerance * d || std::abs(centres[j].y - centres[i].y) > p.alignTolerance * d) continue;
            if (dx < bestDx && !hasPrevious[j]) {
                bestDx = dx;
                next[i] = static_cast<int>(j);
            }
        }
        if (next[i] >= 0) hasPrevious[static_cast<size_t>(next[i])] = true;
    }
    std::vector<BubbleRun> runs;
    // A run starts at a centre nothing links to, so every centre lands in exactly one run, and an
    // isolated one makes a run of one point.
    for (size_t i = 0; i < n; ++i) {
        if (hasPrevious[i]) continue;
        BubbleRun run;
        for (int k = static_cast<int>(i); k >= 0; k = next[static_cast<size_t>(k)])
            run.points.push_back(centres[static_cast<size_t>(k)]);
        runs.push_back(std::move(run));
    }
    return runs;
}

}  // namespace kavrix::engine
