#include "omr_engine/homography_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace kavrix::engine {
namespace {

// A page of 210 x 297 mm seen by a phone: 4 px/mm, turned a little, in perspective.
const cv::Matx33d photographedPage(3.9, 0.35, 120, -0.3, 4.1, 80, 2e-4, -3e-4, 1);

cv::Point2f mapped(const cv::Matx33d& h, cv::Point2f p) {
    const cv::Vec3d q = h * cv::Vec3d(p.x, p.y, 1);
    return {static_cast<float>(q[0] / q[2]), static_cast<float>(q[1] / q[2])};
}

double squaredDistances(const cv::Matx33d& h, const std::vector<cv::Point2f>& from,
                        const std::vector<cv::Point2f>& to) {
    double sum = 0;
    for (size_t i = 0; i < from.size(); ++i) {
        const cv::Point2f d = mapped(h, from[i]) - to[i];
        sum += d.x * d.x + d.y * d.y;
    }
    return sum;
}

struct PrintCase {
    std::string name;
    int points;
    double noisePx;  // standard deviation of where each point is seen
};

class HomographyFit : public ::testing::TestWithParam<PrintCase> {};

TEST_P(HomographyFit, carriesThePrintOntoWhereItIsSeen) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> x(0, 210), y(0, 297);
    std::normal_distribution<double> noise(0, GetParam().noisePx);
    std::vector<cv::Point2f> mm, seen;
    for (int i = 0; i < GetParam().points; ++i) {
        mm.emplace_back(x(random), y(random));
        const cv::Point2f truth = mapped(photographedPage, mm.back());
        seen.emplace_back(static_cast<float>(truth.x + noise(random)), static_cast<float>(truth.y + noise(random)));
    }
    const auto fitted = fitHomography(mm, seen);
    ASSERT_TRUE(fitted);
    if (GetParam().noisePx == 0) {
        for (const cv::Point2f& p : mm) EXPECT_LT(cv::norm(mapped(*fitted, p) - mapped(photographedPage, p)), 1e-3);
    } else {
        // The least-squares fit lies closer to what was seen than the true map does, and no small
        // change of any of its entries brings it closer (the algebraic solution alone misses that).
        const double best = squaredDistances(*fitted, mm, seen);
        EXPECT_LE(best, squaredDistances(photographedPage, mm, seen));
        for (int entry = 0; entry < 8; ++entry)
            for (double sign : {-1.0, 1.0}) {
                cv::Matx33d nudged = *fitted;
                nudged.val[entry] += sign * 1e-3 * std::abs(fitted->val[entry]);
                EXPECT_GE(squaredDistances(nudged, mm, seen), best * (1 - 1e-6)) << "entry " << entry;
            }
        EXPECT_LT(cv::norm(mapped(*fitted, {105, 148}) - mapped(photographedPage, {105, 148})), 3 * GetParam().noisePx);
    }
}

INSTANTIATE_TEST_SUITE_P(Prints, HomographyFit,
                         ::testing::Values(PrintCase{"fourCornersExact", 4, 0}, PrintCase{"manyMarksExact", 40, 0},
                                           PrintCase{"fewMarksSeenRoughly", 6, 1.5},
                                           PrintCase{"manyMarksSeenRoughly", 60, 1.5}),
                         [](const auto& info) { return info.param.name; });

TEST(HomographyFitDegenerate, pointsThatFixNoPlaneGiveNoFit) {
    const std::vector<cv::Point2f> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<cv::Point2f> onOneSpot(4, cv::Point2f(5, 5));
    const std::vector<cv::Point2f> onOneLine{{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    EXPECT_FALSE(fitHomography(onOneSpot, square));
    EXPECT_FALSE(fitHomography(square, onOneSpot));
    EXPECT_FALSE(fitHomography(onOneLine, square)) << "a line spreads along one axis only";
    EXPECT_FALSE(fitHomography({square.begin(), square.begin() + 3}, {square.begin(), square.begin() + 3}));
    EXPECT_FALSE(fitHomography(square, {square.begin(), square.begin() + 3}));
}

// Bubbles matched along one band of the page: the affine map of them carries the band as the page's
// own affine map does, and a collapsed or too short set gives none.
TEST(AffineFit, carriesABandOfPrintOntoWhereItIsSeen) {
    const cv::Matx33d page(3.9, 0.35, 120, -0.3, 4.1, 80, 0, 0, 1);
    std::vector<cv::Point2f> mm, seen;
    for (int i = 0; i < 30; ++i) {
        mm.emplace_back(static_cast<float>(20 + 5 * i), static_cast<float>(250 + (i % 3) * 4));
        seen.push_back(mapped(page, mm.back()));
    }
    const auto fitted = fitAffine(mm, seen);
    ASSERT_TRUE(fitted);
    for (const cv::Point2f p : {cv::Point2f(0, 0), cv::Point2f(105, 148), cv::Point2f(210, 297)})
        EXPECT_LT(cv::norm(mapped(*fitted, p) - mapped(page, p)), 1e-2) << p;
    EXPECT_FALSE(fitAffine(std::vector<cv::Point2f>(5, {3, 3}), std::vector<cv::Point2f>(5, {1, 1})));
    EXPECT_FALSE(fitAffine({mm.begin(), mm.begin() + 2}, {seen.begin(), seen.begin() + 2}));
}

}  // namespace
}  // namespace kavrix::engine
