#include "omr_engine/paper_finder.h"

#include "omr_engine/image_reduction.h"
#include "omr_engine/label_statistics.h"
#include "omr_engine/middle_value.h"
#include "omr_engine/paper_edge_support.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace kavrix::engine {
namespace {

// The four extreme points of a convex outline: robust for pages turned by less than ~30°.
Quad extremeCorners(const std::vector<cv::Point>& hull) {
    Quad q{hull[0], hull[0], hull[0], hull[0]};
    for (const cv::Point& p : hull) {
        const cv::Point2f f(p);
        if (f.x + f.y < q[0].x + q[0].y) q[0] = f;
        if (f.x - f.y > q[1].x - q[1].y) q[1] = f;
        if (f.x + f.y > q[2].x + q[2].y) q[2] = f;
        if (f.x - f.y < q[3].x - q[3].y) q[3] = f;
    }
    return q;
}

std::vector<cv::Point> largestContour(const cv::Mat& mask) {
    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(mask, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
    std::vector<cv::Point> best;
    double bestArea = 0.0;
    for (auto& contour : contours) {
        const double area = cv::contourArea(contour);
        if (area > bestArea) {
            bestArea = area;
            best = std::move(contour);
        }
    }
    return best;
}

// The paper region bounded by the paper's own edge rather than by a brightness level: the area
// free of strong edges that overlaps the bright region most. A shadow's soft edge is far weaker
// than the step from paper to what lies around it, so it does not bound the region. Empty when
// no such area stands out.
std::vector<cv::Point> growAcrossShadows(const cv::Mat& small, const std::vector<cv::Point>& brightRegion,
                                         const PaperFinderParameters& p) {
    cv::Mat gx, gy, magnitude;
    cv::Sobel(small, gx, CV_32F, 1, 0);
    cv::Sobel(small, gy, CV_32F, 0, 1);
    cv::magnitude(gx, gy, magnitude);

    // How strong the paper's edge is: the median of the strongest response near the bright outline
    // (within 5 x 5 pixels of its points, which lie clear of the image frame).
    const auto strongestNear = [&](cv::Point q) {
        float most = 0.0f;
        for (int y = q.y - 2; y <= q.y + 2; ++y) {
            const float* row = magnitude.ptr<float>(y);
            for (int x = q.x - 2; x <= q.x + 2; ++x) most = std::max(most, row[x]);
        }
        return most;
    };
    std::vector<float> along;
    for (const cv::Point& q : brightRegion)
        if (q.x > 2 && q.y > 2 && q.x < small.cols - 3 && q.y < small.rows - 3) along.push_back(strongestNear(q));
    if (along.empty()) return {};
    const float edgeLevel = static_cast<float>(p.edgeShare) * middleValue(along);

    // Areas free of strong edges; the one that overlaps the bright region most is the paper.
    cv::Mat free = magnitude < edgeLevel;
    cv::Mat bright = cv::Mat::zeros(small.size(), CV_8UC1);
    cv::drawContours(bright, std::vector<std::vector<cv::Point>>{brightRegion}, 0, cv::Scalar(255), cv::FILLED);
    cv::Mat labels;
    const int count = cv::connectedComponents(free, labels, 4, CV_32S);
    std::vector<int> overlap(static_cast<size_t>(count), 0), size(static_cast<size_t>(count), 0);
    for (int y = 0; y < small.rows; ++y) {
        const int* labelRow = labels.ptr<int>(y);
        const uchar* brightRow = bright.ptr<uchar>(y);
        for (int x = 0; x < small.cols; ++x) {
            const auto label = static_cast<size_t>(labelRow[x]);
            ++size[label];
            if (brightRow[x]) ++overlap[label];
        }
    }
    int best = 0;
    for (int label = 1; label < count; ++label)
        if (overlap[static_cast<size_t>(label)] > overlap[static_cast<size_t>(best)]) best = label;
    if (best == 0 || size[static_cast<size_t>(best)] > p.maxGrownShare * small.cols * small.rows) return {};
    // Paper in shadow adds a part of the sheet; far more is surroundings as light as paper.
    if (size[static_cast<size_t>(best)] > p.maxGrowth * cv::countNonZero(bright)) return {};
    // Mostly dark areas are the surroundings, not paper in shadow.
    if (overlap[static_cast<size_t>(best)] < p.minBrightShare * size[static_cast<size_t>(best)]) return {};
    cv::Mat paper = labels == best;
    cv::morphologyEx(paper, paper, cv::MORPH_CLOSE, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(9, 9)));
    return largestContour(paper);
}

// A convex outline's quadrilateral: a polygon when it has four clear corners, extreme points otherwise.
Quad quadOf(const std::vector<cv::Point>& contour, const PaperFinderParameters& p) {
    std::vector<cv::Point> hull;
    cv::convexHull(contour, hull);
    std::vector<cv::Point> polygon;
    cv::approxPolyDP(hull, polygon, p.polygonTolerance * cv::arcLength(hull, true), true);
    std::array<cv::Point2f, 4> points{};
    if (polygon.size() == 4) {
        for (size_t i = 0; i < 4; ++i) points[i] = cv::Point2f(polygon[i]);
    } else {
        points = extremeCorners(hull);
    }
    return orderCorners(points);
}

// The bright region split from its darker surroundings (Otsu), grown across shadows; none when
// the image has no contrast or no large bright region.
std::optional<Quad> brightOutline(const cv::Mat& small, const PaperFinderParameters& p) {
    cv::Mat mask;
    const double split = cv::threshold(small, mask, 0, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
    const cv::Scalar brightMean = cv::mean(small, mask);
    cv::Mat darkMask;
    cv::bitwise_not(mask, darkMask);
    const bool hasDark = cv::countNonZero(darkMask) > 0;
    const double darkMean = hasDark ? cv::mean(small, darkMask)[0] : split;
    if (brightMean[0] - darkMean < p.minPaperContrast) return std::nullopt;
    // Printed ink inside the page must not cut it into pieces.
    cv::morphologyEx(mask, mask, cv::MORPH_CLOSE, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(9, 9)));
    std::vector<cv::Point> contour = largestContour(mask);
    const double imageArea = static_cast<double>(small.cols) * small.rows;
    if (contour.empty() || cv::contourArea(contour) < p.minAreaFraction * imageArea) return std::nullopt;
    if (auto grown = growAcrossShadows(small, contour, p); !grown.empty()) contour = std::move(grown);
    return quadOf(contour, p);
}

// Outlines of the large areas that no sharp step of brightness crosses, at each of the step
// strengths tried: print inside the page is taken in by the outline's hull.
std::vector<Quad> edgeBoundedOutlines(const cv::Mat& logImage, const PaperFinderParameters& p) {
    cv::Mat gx, gy, slope;
    cv::Sobel(logImage, gx, CV_32F, 1, 0, 3, 1.0 / 8.0);
    cv::Sobel(logImage, gy, CV_32F, 0, 1, 3, 1.0 / 8.0);
    cv::magnitude(gx, gy, slope);
    const double imageArea = static_cast<double>(logImage.cols) * logImage.rows;
    std::vector<Quad> outlines;
    for (const double level : p.edgeSlopeLevels) {
        // Steps widened by a pixel: a gap of one in a faint paper edge would join paper and desk.
        cv::Mat steps = slope >= level, free;
        cv::dilate(steps, steps, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(3, 3)));
        cv::bitwise_not(steps, free);
        const LabelledParts parts = labelParts(free, 4);
        for (int label = 1; label < parts.count; ++label) {
            if (parts.areas[static_cast<size_t>(label)] < p.minBoundedAreaFraction * imageArea) continue;
            cv::Mat region = parts.labels == label;
            std::vector<cv::Point> contour = largestContour(region);
            if (contour.size() >= 3) outlines.push_back(quadOf(contour, p));
        }
    }
    return outlines;
}

// The mean share of the outline's sides that follow a step down from paper to surroundings.
double meanSupport(const cv::Mat& logImage, const Quad& q, const PaperFinderParameters& p) {
    const std::array<double, 4> sides = sideSupport(logImage, q, p.edges);
    return (sides[0] + sides[1] + sides[2] + sides[3]) / 4.0;
}

}  // namespace

bool hugsFrame(const Quad& q, cv::Size size, double margin) {
    const double mx = margin * size.width;
    const double my = margin * size.height;
    return q[0].x < mx && q[0].y < my && q[1].x > size.width - 1 - mx && q[1].y < my && q[2].x > size.width - 1 - mx &&
           q[2].y > size.height - 1 - my && q[3].x < mx && q[3].y > size.height - 1 - my;
}

Quad fullImageQuad(cv::Size size) {
    const float w = static_cast<float>(size.width);
    const float h = static_cast<float>(size.height);
    return {cv::Point2f(0, 0), cv::Point2f(w, 0), cv::Point2f(w, h), cv::Point2f(0, h)};
}

Quad orderCorners(const std::array<cv::Point2f, 4>& points) {
    cv::Point2f centre(0, 0);
    for (const auto& p : points) centre += p * 0.25f;
    std::array<cv::Point2f, 4> sorted = points;
    // Clockwise by angle around the centre, starting from the top-left quadrant.
    std::sort(sorted.begin(), sorted.end(), [&](const cv::Point2f& a, const cv::Point2f& b) {
        return std::atan2(a.y - centre.y, a.x - centre.x) < std::atan2(b.y - centre.y, b.x - centre.x);
    });
    size_t first = 0;
    for (size_t i = 1; i < 4; ++i)
        if (sorted[i].x + sorted[i].y < sorted[first].x + sorted[first].y) first = i;
    return {sorted[first], sorted[(first + 1) % 4], sorted[(first + 2) % 4], sorted[(first + 3) % 4]};
}

PaperSearch findPaper(const cv::Mat& grey, const PaperFinderParameters& parameters) {
    const PaperSearch fallBack{fullImageQuad(grey.size()), false};
    if (grey.empty()) return fallBack;

    // 1. Work on a small copy, reduced by a whole factor (the fast path of area averaging).
    const int factor =
        std::max(1, (std::max(grey.cols, grey.rows) + parameters.workingLongSide - 1) / parameters.workingLongSide);
    cv::Mat small = reduceBy(grey, factor);
    cv::GaussianBlur(small, small, cv::Size(5, 5), 0);
    const cv::Mat logImage = logBrightness(small);

    // 2. Outlines that may be the paper's: the bright region (grown over shadows), and the areas
    //    bounded by sharp steps of brightness at several strengths. Each is judged by how much of
    //    its sides run along a step down from paper to surroundings; a shadow across the page
    //    cuts a bright region along no such step.
    const std::optional<Quad> bright = brightOutline(small, parameters);
    std::vector<Quad> outlines;
    if (bright) outlines.push_back(*bright);
    for (const Quad& q : edgeBoundedOutlines(logImage, parameters)) outlines.push_back(q);
    struct Judged {
        Quad quad;
        double support;
    };
    std::vector<Judged> judged;
    std::vector<Quad> distinct;
    // Step strengths that bound the same area give the same outline: it is judged once.
    for (const Quad& q : outlines)
        if (std::find(distinct.begin(), distinct.end(), q) == distinct.end()) distinct.push_back(q);
    for (const Quad& outline : distinct)
        for (const Quad& q : {snapToEdges(logImage, outline, parameters.edges), outline})
            judged.push_back({q, meanSupport(logImage, q, parameters)});
    // Of the outlines that follow steps about as well as the best, the largest: a sharp shadow
    // across the page is a step down too, and an outline ending at it leaves part of the page out.
    // Snapped outlines come first, so on a tie the one on the steps themselves is kept.
    std::optional<Quad> best;
    double bestSupport = -1.0;
    for (const Judged& j : judged) bestSupport = std::max(bestSupport, j.support);
    double bestArea = -1.0;
    for (const Judged& j : judged) {
        const double area = std::abs(cv::contourArea(std::vector<cv::Point2f>(j.quad.begin(), j.quad.end())));
        if (j.support >= bestSupport - parameters.supportTie && area > bestArea + 1e-9) {
            bestArea = area;
            best = j.quad;
        }
    }

    // 3. An outline no side of which follows the paper's edge is no outline: the paper fills the
    //    picture (its own bright region then meets the frame), or it is not found.
    if (!best) return fallBack;
    if (bestSupport < parameters.minEdgeSupport) {
        if (!bright || !hugsFrame(*bright, small.size(), parameters.frameMargin)) return fallBack;
        best = bright;
    }
    Quad corners = *best;
    const float back = static_cast<float>(factor);
    for (auto& c : corners) c = cv::Point2f((c.x + 0.5f) * back - 0.5f, (c.y + 0.5f) * back - 0.5f);
    return {corners, true};
}

}  // namespace kavrix::engine
