/*
 * Locates a column of printed marks as a whole instead of one by one. The strip of the image
 * around the marks is redrawn straight at a fixed scale, dark blobs of about the right shape are
 * collected from it, and a scale and offset along the strip are searched for that bring the most
 * blobs onto printed marks. That map only decides which blob belongs to which mark; the image
 * position comes from the blob's own centroid, carried back through the matrix that drew the
 * strip.
 */
#include "omr_engine/timing_track.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kavrix::engine {
namespace {

struct Blob {
    cv::Point2f bandPixel;
    float yMm;  // along the track, in the estimate's millimetres
};

// Printed y = scale * found y + offset. The residual is a sum of distances over the inliers, not a
// mean, so it compares two maps fairly only when their inlier counts are equal.
struct TrackMap {
    float scale = 1.0f;
    float offset = 0.0f;
    int inliers = 0;
    float residual = std::numeric_limits<float>::max();
};

std::vector<Blob> markBlobs(const cv::Mat& band, float expectedArea, float expectedAspect, float bandTopMm,
                            const TimingTrackParameters& p) {
    cv::Mat mask, labels, stats, centroids;
    cv::threshold(band, mask, 0, 255, cv::THRESH_BINARY_INV | cv::THRESH_OTSU);
    const int count = cv::connectedComponentsWithStats(mask, labels, stats, centroids, 8, CV_32S);
    std::vector<Blob> blobs;
    for (int i = 1; i < count; ++i) {
        const float area = static_cast<float>(stats.at<int>(i, cv::CC_STAT_AREA));
        const float box =
            static_cast<float>(stats.at<int>(i, cv::CC_STAT_WIDTH) * stats.at<int>(i, cv::CC_STAT_HEIGHT));
        if (area < p.minAreaRatio * expectedArea || area > p.maxAreaRatio * expectedArea || area < p.minFill * box)
            continue;
        const float width = static_cast<float>(stats.at<int>(i, cv::CC_STAT_WIDTH));
        // Turns away blobs too narrow for their height, such as upright strokes. With an expected
        // aspect of 3 and a share of 0.5, a blob 10 pixels high must be at least 15 wide.
        if (width < p.minAspectShare * expectedAspect * static_cast<float>(stats.at<int>(i, cv::CC_STAT_HEIGHT)))
            continue;
        const cv::Point2f c(static_cast<float>(centroids.at<double>(i, 0)),
                            static_cast<float>(centroids.at<double>(i, 1)));
        blobs.push_back({c, bandTopMm + static_cast<float>(c.y / p.pixelsPerMm)});
    }
    std::sort(blobs.begin(), blobs.end(), [](const Blob& a, const Blob& b) { return a.yMm < b.yMm; });
    return blobs;
}

// The expected mark nearest to y, or -1 when none lies within `tolerance`.
int nearestMark(const std::vector<float>& expected, float y, float tolerance) {
    // Needs `expected` in ascending order. Only the first mark at or beyond y and the one before
    // it can be the nearest.
    const auto it = std::lower_bound(expected.begin(), expected.end(), y);
    int best = -1;
    float bestDistance = tolerance;
    for (auto candidate : {it, it == expected.begin() ? it : it - 1}) {
        if (candidate == expected.end()) continue;
        const float d = std::abs(*candidate - y);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(candidate - expected.begin());
        }
    }
    return best;
}

TrackMap scoreMap(float scale, float offset, const std::vector<Blob>& blobs, const std::vector<float>& expected,
                  float tolerance) {
    TrackMap map{scale, offset, 0, 0.0f};
    std::vector<bool> taken(expected.size(), false);
    for (const Blob& blob : blobs) {
        const float y = scale * blob.yMm + offset;
        const int j = nearestMark(expected, y, tolerance);
        // A mark counts once, so a mark broken into several blobs cannot raise the score of a map.
        if (j < 0 || taken[static_cast<size_t>(j)]) continue;
        taken[static_cast<size_t>(j)] = true;
        ++map.inliers;
        map.residual += std::abs(expected[static_cast<size_t>(j)] - y);
    }
    return map;
}

// The linear map from found to printed positions along the track that explains the most blobs,
// tried from pairs of blobs near both ends matched to every plausible pair of marks.
TrackMap bestMap(const std::vector<Blob>& blobs, const std::vector<float>& expected, float tolerance,
                 const TimingTrackParameters& p) {
    // Anchors far apart keep a small error in one blob from tilting the scale much. Four
    // candidates at each end still leave a real mark among them when up to three are strays.
    constexpr size_t endBlobs = 4;
    TrackMap best;
    best.inliers = 0;
    const size_t n = blobs.size();
    for (size_t i1 = 0; i1 < std::min(endBlobs, n); ++i1)
        for (size_t i2 = n > endBlobs ? n - endBlobs : 0; i2 < n; ++i2) {
            const float span = blobs[i2].yMm - blobs[i1].yMm;
            if (i2 <= i1 || span <= 0.0f) continue;
            for (size_t j1 = 0; j1 < expected.size(); ++j1) {
                if (std::abs(expected[j1] - blobs[i1].yMm) > p.maxShiftMm) continue;
                for (size_t j2 = j1 + 1; j2 < expected.size(); ++j2) {
                    // Blobs at 10 and 110 mm matched to marks at 12 and 113 mm give a scale of 101
                    // / 100 = 1.01 and an offset of 12 - 10.1 = 1.9.
                    const float scale = (expected[j2] - expected[j1]) / span;
                    if (std::abs(scale - 1.0f) > p.maxScaleError) continue;
                    const TrackMap map =
                        scoreMap(scale, expected[j1] - scale * blobs[i1].yMm, blobs, expected, tolerance);
                    if (map.inliers > best.inliers || (map.inliers == best.inliers && map.residual < best.residual))
                        best = map;
                }
            }
        }
    return best;
}

}  // namespace

MarkSearch findTimingTrack(const cv::Mat& grey, const SheetLayout& layout, const cv::Matx33d& mmToImage,
                           const TimingTrackParameters& p) {
    MarkSearch search;
    std::vector<cv::Rect2f> marks = layout.registrationMarksMm;
    if (marks.size() < 2) return search;
    // Sorting a copy puts the expected positions in order for the lookup and makes front and back
    // the two ends of the band.
    std::sort(marks.begin(), marks.end(), [](const cv::Rect2f& a, const cv::Rect2f& b) { return a.y < b.y; });
    float left = marks[0].x, right = marks[0].br().x, minPitch = std::numeric_limits<float>::max();
    std::vector<float> expected;
    for (size_t i = 0; i < marks.size(); ++i) {
        left = std::min(left, marks[i].x);
        right = std::max(right, marks[i].br().x);
        expected.push_back(marks[i].y + marks[i].height / 2);
        if (i > 0) minPitch = std::min(minPitch, expected[i] - expected[i - 1]);
    }

    // 1. The band along the track, drawn straight under the estimate.
    const cv::Rect2f bandMm(left - p.sideMarginMm, marks.front().y - p.endMarginMm, right - left + 2 * p.sideMarginMm,
                            marks.back().br().y - marks.front().y + 2 * p.endMarginMm);
    const double f = p.pixelsPerMm;
    // Band pixel (0, 0) is the band's top left corner on the page, and each pixel is 1 / f mm. The
    // product below applies this first, then the estimate.
    const cv::Matx33d bandToMm(1.0 / f, 0, bandMm.x, 0, 1.0 / f, bandMm.y, 0, 0, 1);
    const cv::Matx33d bandToImage = mmToImage * bandToMm;
    cv::Mat band;
    // The matrix already leads from band to image, hence WARP_INVERSE_MAP. Where the band runs off
    // the image, the edge pixels are repeated; a black fill would threshold as dark blobs.
    cv::warpPerspective(grey, band, cv::Mat(bandToImage),
                        cv::Size(static_cast<int>(bandMm.width * f), static_cast<int>(bandMm.height * f)),
                        cv::INTER_LINEAR | cv::WARP_INVERSE_MAP, cv::BORDER_REPLICATE);

    // 2. Mark-sized blobs in it, matched to the printed marks by order and spacing.
    const float expectedArea = static_cast<float>(marks[0].area() * f * f);
    const float expectedAspect = marks[0].height > 0.0f ? marks[0].width / marks[0].height : 1.0f;
    const std::vector<Blob> blobs = markBlobs(band, expectedArea, expectedAspect, bandMm.y, p);
    // Tied to the closest pair of marks: with a share of 0.3 and a pitch of 5 mm, a blob may lie
    // up to 1.5 mm off.
    const float tolerance = p.matchTolerance * minPitch;
    const TrackMap map = bestMap(blobs, expected, tolerance, p);
    // One matched blob cannot confirm both a scale and an offset, so all the marks are reported as
    // missed.
    if (map.inliers < 2) {
        search.missedMm = marks;
        return search;
    }
    std::vector<bool> matched(marks.size(), false);
    // Goes through the blobs in the same order and with the same tolerance as the scoring did, so
    // the pairs are the ones counted as inliers.
    for (const Blob& blob : blobs) {
        const int j = nearestMark(expected, map.scale * blob.yMm + map.offset, tolerance);
        if (j < 0 || matched[static_cast<size_t>(j)]) continue;
        matched[static_cast<size_t>(j)] = true;
        const cv::Rect2f& mark = marks[static_cast<size_t>(j)];
        search.found.push_back({(mark.tl() + mark.br()) * 0.5f, mapPoint(bandToImage, blob.bandPixel)});
    }
    for (size_t j = 0; j < marks.size(); ++j)
        if (!matched[j]) search.missedMm.push_back(marks[j]);
    return search;
}

}  // namespace kavrix::engine
