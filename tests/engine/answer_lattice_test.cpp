#include "omr_engine/answer_lattice.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <string>

namespace kavrix::engine {
namespace {

struct LatticeCase {
    std::string name;
    cv::Size bubble;     // ring width and height, pixels
    cv::Size pitch;      // across and down, pixels
    bool blobbedLabels;  // two-digit numbers blurred into one blob smaller than a ring, at the pitch
};

class AnswerLattice : public ::testing::TestWithParam<LatticeCase> {};

// One block of 12 rows of 3 rings; every label a blob before the first choice when asked for.
cv::Mat drawBlock(const LatticeCase& c, cv::Point first) {
    cv::Mat page(900, 700, CV_8UC1, cv::Scalar(240));
    for (int r = 0; r < 12; ++r)
        for (int k = 0; k < 3; ++k) {
            const cv::Point centre = first + cv::Point(k * c.pitch.width, r * c.pitch.height);
            cv::ellipse(page, centre, c.bubble / 2, 0, 0, 360, cv::Scalar(60), 2, cv::LINE_AA);
            if (k == 0 && c.blobbedLabels)
                cv::ellipse(page, centre - cv::Point(c.pitch.width * 9 / 10, 0), c.bubble * 40 / 100, 0, 0, 360,
                            cv::Scalar(90), cv::FILLED, cv::LINE_AA);
        }
    return page;
}

// Ovals lying on their side stack closer than their mean size, and a number blurred into a blob
// nearly a ring's size stands at the pitch before the first choice: the block is still found,
// its first column on the first rings.
TEST_P(AnswerLattice, findsTheBlockOfRings) {
    const LatticeCase& c = GetParam();
    const cv::Point first(200, 120);
    const cv::Mat page = drawBlock(c, first);
    const std::vector<LatticeBlock> blocks = findAnswerBlocks(page, findBubbleCandidates(page), 3);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks.front().rows, 12);
    EXPECT_LT(cv::norm(blocks.front().centres.front() - cv::Point2f(first)), 3.0);
}

INSTANTIATE_TEST_SUITE_P(Blocks, AnswerLattice,
                         ::testing::Values(LatticeCase{"rings", {24, 24}, {34, 34}, false},
                                           LatticeCase{"ovalsStackedClose", {34, 20}, {40, 24}, false},
                                           LatticeCase{"ringsBesideBlobbedNumbers", {24, 24}, {34, 34}, true}),
                         [](const auto& info) { return info.param.name; });

// The last four columns of a wider grid of digits over whose other columns a shadow lies: only in
// a few rows do two of them show, paler than rings found as bubbles. The grid going on two places
// before the first column, where a question number fills only one, makes the four a piece of it,
// not a block of four-choice answers that would read its digits as answers.
TEST(AnswerLatticeOfAWiderGrid, findsNoBlockAtTheEndOfAShadowedGrid) {
    cv::Mat page(900, 700, CV_8UC1, cv::Scalar(240));
    const cv::Point first(100, 120);
    const int pitch = 34;
    for (int r = 0; r < 9; ++r)
        for (int k = 0; k < 8; ++k) {
            const bool inShadow = k < 4;
            if (inShadow && (k < 2 || (r != 2 && r != 4 && r != 7))) continue;
            const cv::Point centre = first + cv::Point(k * pitch, r * pitch);
            cv::ellipse(page, centre, cv::Size(12, 12), 0, 0, 360, cv::Scalar(inShadow ? 170 : 60), inShadow ? 1 : 2,
                        cv::LINE_AA);
        }
    EXPECT_TRUE(findAnswerBlocks(page, findBubbleCandidates(page), 4).empty());
}

}  // namespace
}  // namespace kavrix::engine
