#include "omr_engine/grid_alignment.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kavrix::engine {
namespace {

struct Circles {
    std::vector<cv::Point> ring, inside, outside;  // pixel offsets from a bubble's centre
};

std::vector<cv::Point> circle(double radius, int samples)
{
    std::vector<cv::Point> points;
    for (int i = 0; i < samples; ++i) {
        const double angle = 2.0 * CV_PI * (i + 0.5) / samples;
        points.emplace_back(static_cast<int>(std::lround(radius * std::cos(angle))), static_cast<int>(std::lround(radius * std::sin(angle))));
    }
    return points;
}

// Mean darkness of the 3 x 3 pixels around (x, y), from the integral image; 0 outside the image.
double darknessAt(const cv::Mat& integral, int x, int y)
{
    if (x < 1 || y < 1 || x + 2 >= integral.cols || y + 2 >= integral.rows) return 0.0;
    return (integral.at<double>(y + 2, x + 2) - integral.at<double>(y - 1, x + 2) - integral.at<double>(y + 2, x - 1)
            + integral.at<double>(y - 1, x - 1)) / 9.0;
}

double meanOn(const cv::Mat& integral, cv::Point centre, const std::vector<cv::Point>& offsets)
{
    double sum = 0.0;
    for (const cv::Point& o : offsets) sum += darknessAt(integral, centre.x + o.x, centre.y + o.y);
    return sum / static_cast<double>(offsets.size());
}

double ringFit(const cv::Mat& integral, const std::vector<cv::Point>& centres, const Circles& c, cv::Point shift)
{
    double score = 0.0;
    for (const cv::Point& centre : centres) {
        const cv::Point at = centre + shift;
        score += meanOn(integral, at, c.ring) - 0.5 * (meanOn(integral, at, c.inside) + meanOn(integral, at, c.outside));
    }
    return score;
}

// The grid's empty bubbles, spread over the grid, in pixels.
std::vector<cv::Point> emptyCentres(const cv::Mat& integral, const BubbleGrid& grid, double ppm, const Circles& c,
                                    const GridAlignmentParameters& p)
{
    std::vector<std::pair<double, cv::Point>> bubbles;
    for (const cv::Point2f& mm : grid.centresMm) {
        const cv::Point centre(static_cast<int>(std::lround(mm.x * ppm)), static_cast<int>(std::lround(mm.y * ppm)));
        bubbles.emplace_back(meanOn(integral, centre, c.inside), centre);
    }
    std::vector<std::pair<double, cv::Point>> sorted = bubbles;
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const double limit = sorted.empty() ? 0.0 : sorted[static_cast<size_t>(p.emptyShare * static_cast<double>(sorted.size() - 1))].first;
    std::vector<cv::Point> out;
    const size_t stride = std::max<size_t>(1, bubbles.size() / (2 * p.maxBubbles));
    for (size_t i = 0; i < bubbles.size() && out.size() < p.maxBubbles; i += stride)
        if (bubbles[i].first <= limit) out.push_back(bubbles[i].second);
    return out;
}

// Where one reading line's own rings fit best, searched around its placement: the distance (mm).
// The line's darkest bubble (its mark) is left out, since a filled middle is no ring.
float lineMisfit(const cv::Mat& integral, const std::vector<cv::Point>& line, const Circles& c, int reach, double ppm,
                 double minRingContrast)
{
    std::vector<std::pair<double, cv::Point>> bubbles;
    for (const cv::Point& centre : line) bubbles.emplace_back(meanOn(integral, centre, c.inside), centre);
    std::sort(bubbles.begin(), bubbles.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<cv::Point> centres;
    for (size_t i = 0; i + 1 < bubbles.size(); ++i) centres.push_back(bubbles[i].second);
    if (centres.empty()) return 0.0f;
    cv::Point best(0, 0);
    double bestScore = ringFit(integral, centres, c, best);
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const double score = ringFit(integral, centres, c, {dx, dy});
            if (score > bestScore) {
                bestScore = score;
                best = {dx, dy};
            }
        }
    // No ring anywhere near (the line lies off the paper, or on blank paper): nothing confirms
    // the placement, so it counts as unboundedly off.
    if (bestScore < minRingContrast * static_cast<double>(centres.size())) return std::numeric_limits<float>::infinity();
    return static_cast<float>(std::hypot(best.x, best.y) / ppm);
}

void measureLines(const cv::Mat& integral, BubbleGrid& grid, double ppm, const Circles& c, int reach, double minRingContrast)
{
    const bool byRow = grid.kind == GridKind::answers;
    const int lines = byRow ? grid.rows : grid.columns;
    const int along = byRow ? grid.columns : grid.rows;
    grid.lineMisfitMm.assign(static_cast<size_t>(std::max(0, lines)), 0.0f);
    if (static_cast<int>(grid.centresMm.size()) < grid.rows * grid.columns) return;
    for (int l = 0; l < lines; ++l) {
        std::vector<cv::Point> line;
        for (int a = 0; a < along; ++a) {
            const cv::Point2f mm = byRow ? grid.centre(l, a) : grid.centre(a, l);
            line.emplace_back(static_cast<int>(std::lround(mm.x * ppm)), static_cast<int>(std::lround(mm.y * ppm)));
        }
        grid.lineMisfitMm[static_cast<size_t>(l)] = lineMisfit(integral, line, c, reach, ppm, minRingContrast);
    }
}

}  // namespace

SheetLayout alignGrids(const cv::Mat& flat, double ppm, const SheetLayout& layout, const GridAlignmentParameters& p)
{
    SheetLayout aligned = layout;
    if (flat.empty()) return aligned;
    cv::Mat darkness, integral;
    cv::subtract(cv::Scalar(255), flat, darkness);
    cv::integral(darkness, integral, CV_64F);
    const int reach = std::max(1, static_cast<int>(std::lround(p.maxShiftMm * ppm)));
    for (BubbleGrid& grid : aligned.grids) {
        const double radius = grid.radiusMm * ppm;
        const Circles c{circle(radius, p.samplesPerCircle), circle(p.insideRadius * radius, p.samplesPerCircle),
                        circle(p.outsideRadius * radius, p.samplesPerCircle)};
        const std::vector<cv::Point> centres = emptyCentres(integral, grid, ppm, c, p);
        if (centres.empty()) continue;
        // Ties keep the smaller shift: the page fit is right unless the rings say otherwise.
        cv::Point best(0, 0);
        double bestScore = ringFit(integral, centres, c, best);
        auto consider = [&](cv::Point shift) {
            if (std::abs(shift.x) > reach || std::abs(shift.y) > reach) return;
            const double score = ringFit(integral, centres, c, shift);
            if (score > bestScore) {
                bestScore = score;
                best = shift;
            }
        };
        for (int dy = -reach; dy <= reach; dy += p.coarseStep)
            for (int dx = -reach; dx <= reach; dx += p.coarseStep) consider({dx, dy});
        const cv::Point coarse = best;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) consider(coarse + cv::Point(dx, dy));
        const cv::Point2f shift(static_cast<float>(best.x / ppm), static_cast<float>(best.y / ppm));
        for (cv::Point2f& centre : grid.centresMm) centre += shift;
        measureLines(integral, grid, ppm, c, std::max(1, static_cast<int>(std::lround(p.lineSearchRadii * radius))),
                     p.minRingContrast);
    }
    return aligned;
}

}  // namespace kavrix::engine
