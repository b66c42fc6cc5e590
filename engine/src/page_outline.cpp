/*
 * Refines a rough page position into the four corners of the paper seen in a grey image. The given
 * mapping from millimetres to pixels predicts each side; points along it are moved to the
 * strongest fall from bright to dark, and a line is fitted through them. Neighbouring lines are
 * then intersected to give the corners. The result is all or nothing: one weak side, one pair of
 * lines without a crossing or one corner too far from its prediction yields none.
 */
#include "omr_engine/page_outline.h"

#include "omr_engine/paper_edge_support.h"
#include "omr_engine/sheet_registration.h"

#include <opencv2/imgproc.hpp>

#include <cmath>

namespace kavrix::engine {
namespace {

// Reads the nearest pixel; -1 marks a point outside the image, which no real grey level can equal.
double at(const cv::Mat& grey, cv::Point2f p) {
    const int x = static_cast<int>(std::lround(p.x)), y = static_cast<int>(std::lround(p.y));
    if (x < 0 || y < 0 || x >= grey.cols || y >= grey.rows) return -1.0;
    return grey.at<uchar>(y, x);
}

// The strongest fall of brightness from inside the page to outside along `outward`, or none.
std::optional<cv::Point2f> edgeAlong(const cv::Mat& grey, cv::Point2f onSide, cv::Point2f outward, double reachPx,
                                     const PageOutlineParameters& p) {
    // Brightness is compared two pixels apart to step over the blur of the edge.
    constexpr float gap = 2.0f;
    // Starting from the minimum makes it a threshold too: a fall of exactly `minStep` is not an
    // edge.
    double bestStep = p.minStep;
    std::optional<cv::Point2f> best;
    for (double t = -reachPx; t <= reachPx; t += 1.0) {
        const cv::Point2f q = onSide + outward * static_cast<float>(t);
        const double inside = at(grey, q - outward * gap), outside = at(grey, q + outward * gap);
        if (inside < 0 || outside < 0) continue;
        // Strictly greater, so among equal falls the innermost wins, as `t` runs from inside to
        // outside.
        if (inside - outside > bestStep) {
            bestStep = inside - outside;
            best = q;
        }
    }
    return best;
}

std::optional<cv::Vec4f> sideLine(const cv::Mat& grey, const cv::Matx33d& mmToImage, cv::Point2f fromMm,
                                  cv::Point2f toMm, const PageOutlineParameters& p) {
    std::vector<cv::Point2f> points;
    for (int i = 0; i < p.pointsPerSide; ++i) {
        // With five points from 0.1 to 0.9 the shares are 0.1, 0.3, 0.5, 0.7 and 0.9. The `max`
        // avoids dividing by zero when a single point is asked for.
        const float share =
            static_cast<float>(p.sideStart + (p.sideEnd - p.sideStart) * i / std::max(1, p.pointsPerSide - 1));
        const cv::Point2f mm = fromMm + (toMm - fromMm) * share;
        const cv::Point2f a = mapPoint(mmToImage, mm);
        // The direction is taken from a step of one hundredth of the side, mapped at this point,
        // because perspective can change it along the way.
        const cv::Point2f along = mapPoint(mmToImage, mm + (toMm - fromMm) * 0.01f) - a;
        const float length = std::hypot(along.x, along.y);
        if (length <= 0.0f) continue;
        // The page runs clockwise, so outward is the side direction turned a quarter to the left.
        const cv::Point2f outward(along.y / length, -along.x / length);
        const double reach = p.searchMm * localScale(mmToImage, mm);
        if (const auto edge = edgeAlong(grey, a, outward, reach, p)) points.push_back(*edge);
    }
    // With 20 points and a share of 0.5, nine edges reject the side and ten are enough.
    if (static_cast<double>(points.size()) < p.minFoundShare * p.pointsPerSide) return std::nullopt;
    cv::Vec4f line;
    // The Huber distance limits the pull of points that caught some other edge.
    cv::fitLine(points, line, cv::DIST_HUBER, 0, 0.01, 0.01);
    return line;
}

}  // namespace

std::optional<Quad> findPageOutline(const cv::Mat& grey, const cv::Matx33d& mmToImage, cv::Size2f pageMm,
                                    const PageOutlineParameters& p) {
    const cv::Point2f corners[] = {{0, 0}, {pageMm.width, 0}, {pageMm.width, pageMm.height}, {0, pageMm.height}};
    std::array<cv::Vec4f, 4> lines;
    for (size_t i = 0; i < 4; ++i) {
        const auto line = sideLine(grey, mmToImage, corners[i], corners[(i + 1) % 4], p);
        if (!line) return std::nullopt;
        lines[i] = *line;
    }
    Quad found;
    for (size_t i = 0; i < 4; ++i) {
        // Corner i joins the side ending there (i - 1) and the side starting there (i).
        const auto corner = intersectLines(lines[(i + 3) % 4], lines[i]);
        if (!corner) return std::nullopt;
        const cv::Point2f d = *corner - mapPoint(mmToImage, corners[i]);
        if (std::hypot(d.x, d.y) > p.maxCornerShiftMm * localScale(mmToImage, corners[i])) return std::nullopt;
        found[i] = *corner;
    }
    return found;
}

}  // namespace kavrix::engine
