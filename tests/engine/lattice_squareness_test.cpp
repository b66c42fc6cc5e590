/*
 * Checks the tilt reported for a layout of bubble grids against blocks built with known row and
 * column angles. Each case puts a level block beside a turned or sheared one, so the expected
 * value is the worst of the two and not their mean.
 */
#include "omr_engine/lattice_squareness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kavrix::engine {
namespace {

// A 10 x 5 answer block at 5 mm pitch, its rows turned by `rowDegrees` and its columns by
// `columnDegrees` (a shear when they differ).
BubbleGrid block(double rowDegrees, double columnDegrees) {
    BubbleGrid grid;
    grid.rows = 10;
    grid.columns = 5;
    const double a = rowDegrees * CV_PI / 180, b = columnDegrees * CV_PI / 180;
    const cv::Point2f across(static_cast<float>(5 * std::cos(a)), static_cast<float>(5 * std::sin(a)));
    // At equal angles this is square to `across`: 5 degrees gives about (4.98, 0.44) across and
    // (-0.44, 4.98) down.
    const cv::Point2f down(static_cast<float>(-5 * std::sin(b)), static_cast<float>(5 * std::cos(b)));
    for (int r = 0; r < grid.rows; ++r)
        for (int c = 0; c < grid.columns; ++c) grid.centresMm.push_back(cv::Point2f(20, 40) + across * c + down * r);
    return grid;
}

struct TiltCase {
    std::string name;
    double rowDegrees, columnDegrees, expected;
};

class LatticeTilt : public ::testing::TestWithParam<TiltCase> {};

TEST_P(LatticeTilt, isTheWorstStrayOfRowsAndColumns) {
    SheetLayout layout;
    layout.grids = {block(0, 0), block(GetParam().rowDegrees, GetParam().columnDegrees)};
    EXPECT_NEAR(latticeTiltDegrees(layout), GetParam().expected, 0.01);
}

// The sheared case has level rows and columns at -7, and expects 7: the size of the stray counts,
// not its sign.
INSTANTIATE_TEST_SUITE_P(Blocks, LatticeTilt,
                         ::testing::Values(TiltCase{"level", 0, 0, 0}, TiltCase{"turned", 5, 5, 5},
                                           TiltCase{"sheared", 0, -7, 7}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kavrix::engine
