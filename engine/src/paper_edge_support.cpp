#include "omr_engine/paper_edge_support.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <vector>

namespace kavrix::engine {
namespace {

// Grey levels added before the logarithm: the noise of a dark desk does not become steps.
constexpr float logOffset = 16.0f;

// Bilinear sample, or none outside the image.
std::optional<float> sample(const cv::Mat& image, cv::Point2f p) {
    if (p.x < 0 || p.y < 0 || p.x > image.cols - 1.001f || p.y > image.rows - 1.001f) return std::nullopt;
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    const float fx = p.x - x, fy = p.y - y;
    const float* r0 = image.ptr<float>(y);
    const float* r1 = image.ptr<float>(y + 1);
    return (1 - fy) * ((1 - fx) * r0[x] + fx * r0[x + 1]) + fy * ((1 - fx) * r1[x] + fx * r1[x + 1]);
}

struct Step {
    float offset = 0.0f;  // along the outward normal, pixels
    float size = 0.0f;    // log brightness inside less outside; 0 where the fall is no sharp step
};

// The offsets along the outward normal that are looked at, each half pixel within `reach` of the
// point, and their order by distance from it (on a tie the inner one first).
struct Offsets {
    std::vector<float> along;
    std::vector<size_t> nearestFirst;
};

Offsets offsetsWithin(double reach) {
    Offsets offsets;
    for (float t = static_cast<float>(-reach); t <= reach; t += 0.5f) offsets.along.push_back(t);
    offsets.nearestFirst.resize(offsets.along.size());
    std::iota(offsets.nearestFirst.begin(), offsets.nearestFirst.end(), size_t{0});
    std::stable_sort(offsets.nearestFirst.begin(), offsets.nearestFirst.end(),
                     [&](size_t a, size_t b) { return std::abs(offsets.along[a]) < std::abs(offsets.along[b]); });
    return offsets;
}

// The fall of log brightness outward at offset `t` from the point, or 0 where it is no sharp
// step: a fall counts only where most of it lies within the narrow gap; a shadow's soft edge falls
// as far over a wide gap but little over the narrow one.
float sharpFall(const cv::Mat& logImage, cv::Point2f at, cv::Point2f outward, float t, const PaperEdgeParameters& p) {
    const auto fall = [&](cv::Point2f q, double gap) -> float {
        const cv::Point2f d = outward * static_cast<float>(gap);
        const auto inside = sample(logImage, q - d), outside = sample(logImage, q + d);
        return inside && outside ? *inside - *outside : 0.0f;
    };
    const cv::Point2f q = at + outward * t;
    const float narrow = fall(q, p.stepGapPx);
    // The wide fall only matters where the narrow one is a step at all.
    const bool sharp = narrow >= p.minLogStep && narrow >= p.minSharpness * fall(q, p.wideGapPx);
    return sharp ? narrow : 0.0f;
}

// The sharp step nearest the point, at its peak: the paper's edge, not the print just inside it
// (a timing track, a corner square) nor the desk's grain beyond. Offsets are measured nearest
// first, and only as far as the first peak.
std::optional<Step> nearestStep(const cv::Mat& logImage, cv::Point2f at, cv::Point2f outward, const Offsets& offsets,
                                const PaperEdgeParameters& p) {
    const size_t count = offsets.along.size();
    std::vector<float> sizes(count, -1.0f);  // -1: not measured yet
    const auto sizeAt = [&](size_t i) {
        if (sizes[i] < 0.0f) sizes[i] = sharpFall(logImage, at, outward, offsets.along[i], p);
        return sizes[i];
    };
    for (const size_t i : offsets.nearestFirst) {
        const float size = sizeAt(i);
        if (size <= 0.0f) continue;
        if ((i == 0 || size >= sizeAt(i - 1)) && (i + 1 == count || size >= sizeAt(i + 1)))
            return Step{offsets.along[i], size};
    }
    return std::nullopt;
}

// Whether any sharp step lies within the offsets: the highest sharp fall is a peak, so this is
// whether `nearestStep` finds one, without measuring every offset.
bool stepWithin(const cv::Mat& logImage, cv::Point2f at, cv::Point2f outward, const Offsets& offsets,
                const PaperEdgeParameters& p) {
    return std::any_of(offsets.along.begin(), offsets.along.end(),
                       [&](float t) { return sharpFall(logImage, at, outward, t, p) > 0.0f; });
}

struct SidePoint {
    cv::Point2f at;
    cv::Point2f outward;
};

// Points along side `i` (from corner i to corner i + 1) with the outward normal: the quad runs
// clockwise on the image, so outward is the side's direction turned a quarter to the left.
std::vector<SidePoint> sidePoints(const Quad& q, size_t i, const PaperEdgeParameters& p) {
    const cv::Point2f from = q[i], to = q[(i + 1) % 4];
    const cv::Point2f along = to - from;
    const float length = std::hypot(along.x, along.y);
    std::vector<SidePoint> points;
    if (length < 1.0f) return points;
    const cv::Point2f outward(along.y / length, -along.x / length);
    for (int k = 0; k < p.pointsPerSide; ++k) {
        const double share = p.sideStart + (p.sideEnd - p.sideStart) * k / std::max(1, p.pointsPerSide - 1);
        points.push_back({from + along * static_cast<float>(share), outward});
    }
    return points;
}

}  // namespace

std::optional<cv::Point2f> intersectLines(const cv::Vec4f& a, const cv::Vec4f& b) {
    const double det = a[0] * b[1] - a[1] * b[0];
    if (std::abs(det) < 1e-9) return std::nullopt;
    const double t = ((b[2] - a[2]) * b[1] - (b[3] - a[3]) * b[0]) / det;
    return cv::Point2f(static_cast<float>(a[2] + t * a[0]), static_cast<float>(a[3] + t * a[1]));
}

cv::Mat logBrightness(const cv::Mat& grey) {
    cv::Mat out;
    grey.convertTo(out, CV_32F, 1.0, logOffset);
    cv::log(out, out);
    return out;
}

std::array<double, 4> sideSupport(const cv::Mat& logImage, const Quad& quad, const PaperEdgeParameters& p) {
    std::array<double, 4> support{};
    const Offsets offsets = offsetsWithin(p.reachPx);
    for (size_t i = 0; i < 4; ++i) {
        const std::vector<SidePoint> points = sidePoints(quad, i, p);
        int held = 0;
        for (const SidePoint& s : points) {
            if (stepWithin(logImage, s.at, s.outward, offsets, p)) ++held;
        }
        support[i] = points.empty() ? 0.0 : static_cast<double>(held) / static_cast<double>(points.size());
    }
    return support;
}

Quad snapToEdges(const cv::Mat& logImage, const Quad& quad, const PaperEdgeParameters& p) {
    std::array<cv::Vec4f, 4> lines;
    const Offsets offsets = offsetsWithin(p.refineReachPx);
    for (size_t i = 0; i < 4; ++i) {
        std::vector<cv::Point2f> found;
        for (const SidePoint& s : sidePoints(quad, i, p)) {
            if (const auto step = nearestStep(logImage, s.at, s.outward, offsets, p))
                found.push_back(s.at + s.outward * step->offset);
        }
        if (found.size() < static_cast<size_t>(p.pointsPerSide / 2)) return quad;
        cv::fitLine(found, lines[i], cv::DIST_HUBER, 0, 0.01, 0.01);
    }
    Quad snapped;
    for (size_t i = 0; i < 4; ++i) {
        // Corner i joins the side ending there (i - 1) and the side starting there (i).
        const auto corner = intersectLines(lines[(i + 3) % 4], lines[i]);
        if (!corner) return quad;
        snapped[i] = *corner;
    }
    return snapped;
}

}  // namespace kavrix::engine
