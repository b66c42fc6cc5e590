#include "omr_engine/lattice_direction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace kavrix::engine {
namespace {

struct TurnCase {
    std::string name;
    double degrees;    // the lattice's rows turned clockwise on the image
    double strayRate;  // points of other print among the bubbles, per bubble
};

// Three blocks of 15 by 5 bubbles, pitch 4.8 across and 4.2 down (diameter 3.2), turned about the
// page's centre, centres seen within a tenth of a diameter, with stray points of other print.
std::vector<cv::Point2f> turnedBlocks(const TurnCase& c) {
    std::mt19937 random(7);
    std::normal_distribution<float> jitter(0, 0.32f);
    const double a = c.degrees * CV_PI / 180;
    std::vector<cv::Point2f> points;
    for (int block = 0; block < 3; ++block)
        for (int r = 0; r < 15; ++r)
            for (int col = 0; col < 5; ++col) {
                const double x = 20 + block * 40 + col * 4.8 - 75, y = 60 + r * 4.2 - 90;
                points.emplace_back(static_cast<float>(75 + x * std::cos(a) - y * std::sin(a)) + jitter(random),
                                    static_cast<float>(90 + x * std::sin(a) + y * std::cos(a)) + jitter(random));
            }
    std::uniform_real_distribution<float> anywhere(0, 180);
    const auto strays = static_cast<size_t>(c.strayRate * static_cast<double>(points.size()));
    for (size_t i = 0; i < strays; ++i) points.emplace_back(anywhere(random), anywhere(random));
    return points;
}

class LatticeDirection : public ::testing::TestWithParam<TurnCase> {};

// Rows and columns give the same direction folded onto a quarter turn: a page turned 50 degrees
// lies 40 degrees the other way, and the quarter turns are the registration's to try. Within a
// degree is enough: the perspective fitted after it takes up what is left.
TEST_P(LatticeDirection, findsTheAngleOfTheRows) {
    EXPECT_NEAR(latticeDirectionDegrees(turnedBlocks(GetParam()), 3.2), GetParam().degrees, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Turns, LatticeDirection,
                         ::testing::Values(TurnCase{"level", 0, 0}, TurnCase{"alittle", 2.5, 0},
                                           TurnCase{"backwards", -7, 0}, TurnCase{"askew", 18, 0},
                                           TurnCase{"nearlyDiagonal", -40, 0}, TurnCase{"amongOtherPrint", 11, 0.3}),
                         [](const auto& info) { return info.param.name; });

TEST(LatticeDirectionNone, fewOrNoPointsGiveNoTurn) {
    EXPECT_EQ(latticeDirectionDegrees({}, 3.2), 0.0);
    EXPECT_EQ(latticeDirectionDegrees({{10, 10}}, 3.2), 0.0);
    EXPECT_EQ(latticeDirectionDegrees({{10, 10}, {14, 11}}, 0.0), 0.0);
}

}  // namespace
}  // namespace kavrix::engine
