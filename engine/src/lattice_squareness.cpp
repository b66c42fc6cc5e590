/*
 * Measures how far answer grids lean from the page axes, from the directions of each grid's first
 * row and first column, and returns the worst in degrees.
 */
#include "omr_engine/lattice_squareness.h"

#include <algorithm>
#include <cmath>

namespace kavrix::engine {
namespace {

double degreesOff(cv::Point2f along, bool level) {
    // Swapping the arguments measures from the horizontal or the vertical: (100, 1) taken as level
    // gives about 0.57 degrees.
    const double angle = std::atan2(level ? along.y : along.x, level ? along.x : along.y) * 180.0 / CV_PI;
    return std::abs(angle);
}

}  // namespace

double latticeTiltDegrees(const SheetLayout& layout) {
    double worst = 0.0;
    for (const BubbleGrid& grid : layout.grids) {
        if (grid.kind != GridKind::answers || grid.rows < 2 || grid.columns < 2) continue;
        const cv::Point2f across = grid.centre(0, grid.columns - 1) - grid.centre(0, 0);
        const cv::Point2f down = grid.centre(grid.rows - 1, 0) - grid.centre(0, 0);
        worst = std::max({worst, degreesOff(across, true), degreesOff(down, false)});
    }
    return worst;
}

}  // namespace kavrix::engine
