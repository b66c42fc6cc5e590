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
    const int bins = static_cast<int>(std::lround(90.0 / p.binDegrees));
    std::vector<int> histogram(static_cast<size_t>(bins), 0);
    const auto binOf = [&](double d) {
        return std::min(bins - 1, std::max(0, static_cast<int>((d + 45.0) / p.binDegrees)));
    };
    for (const double d : directions) ++histogram[static_cast<size_t>(binOf(d))];
    // A bin with its two neighbours (wrapping round the quarter turn) as the peak.
    int peak = 0, peakCount = -1;
    for (int b = 0; b < bins; ++b) {
        const int n = histogram[static_cast<size_t>(b)] + histogram[static_cast<size_t>((b + 1) % bins)] +
                      histogram[static_cast<size_t>((b + bins - 1) % bins)];
        if (n > peakCount) {
            peak = b;
            peakCount = n;
        }
    }
    const double centre = -45.0 + (peak + 0.5) * p.binDegrees;
    double sum = 0;
    int near = 0;
    for (const double d : directions) {
        const double offset = folded(d - centre);
        if (std::abs(offset) <= p.meanBandDegrees) {
            sum += offset;
            ++near;
        }
    }
    if (near < p.minShare * static_cast<double>(directions.size())) return 0.0;
    return folded(centre + sum / near);
}

}  // namespace kavrix::engine
