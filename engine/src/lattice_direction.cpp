#include "omr_engine/lattice_direction.h"

#include <cmath>

namespace kavrix::engine {
namespace {

// The direction folded onto a quarter turn: a row's neighbour and a column's count alike.
double folded(double degrees) {
    double d = std::fmod(degrees + 45.0, 90.0);
    if (d < 0) d += 90.0;
    return d - 45.0;
}

// The nearest neighbour's direction (degrees), or NaN when none lies within reach.
double nearestDirection(const cv::Point2f& a, const std::vector<cv::Point2f>& centres, double nearMin, double nearMax) {
    double best = nearMax * nearMax;
    double direction = std::nan("");
    for (const cv::Point2f& b : centres) {
        const double dx = b.x - a.x, dy = b.y - a.y, d2 = dx * dx + dy * dy;
        if (d2 > nearMin * nearMin && d2 < best) {
            best = d2;
            direction = std::atan2(dy, dx) * 180.0 / CV_PI;
        }
    }
    return direction;
}

}  // namespace

double latticeDirectionDegrees(const std::vector<cv::Point2f>& centres, double diameter,
                               const LatticeDirectionParameters& p) {
    if (centres.size() < 2 || diameter <= 0) return 0.0;
    const size_t count = std::min(p.samples, centres.size());
    std::vector<double> directions;
    for (size_t i = 0; i < count; ++i) {
        const double d = nearestDirection(centres[i * centres.size() / count], centres,
                                          p.minNeighbourDiameters * diameter, p.maxNeighbourDiameters * diameter);
        if (!std::isnan(d)) directions.push_back(folded(d));
    }
    if (directions.empty()) return 0.0;
    // The mean of the directions taken four times round: rows and columns, and either way along
    // them, all count as one direction; then the mean offset of those near it, twice, so stray
    // print pulls it no farther.
    double c = 0, s = 0;
    for (const double d : directions) {
        c += std::cos(4 * d * CV_PI / 180);
        s += std::sin(4 * d * CV_PI / 180);
    }
    double angle = std::atan2(s, c) * 180 / CV_PI / 4;
    for (int round = 0; round < p.refinements; ++round) {
        double sum = 0;
        int near = 0;
        for (const double d : directions) {
            const double offset = folded(d - angle);
            if (std::abs(offset) <= p.meanBandDegrees) {
                sum += offset;
                ++near;
            }
        }
        if (near < p.minShare * static_cast<double>(directions.size())) return 0.0;
        angle = folded(angle + sum / near);
    }
    return angle;
}

}  // namespace kavrix::engine
