/*
 * Compares labelParts with OpenCV's connectedComponentsWithStats on small masks, at 4- and
 * 8-connectivity. Four masks and two connectivities make eight tests, and a last one takes a mask
 * with no parts at all.
 */
#include "omr_engine/label_statistics.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <random>
#include <string>

namespace kavrix::engine {
namespace {

// Masks where a hand-written count or box goes wrong: parts on every edge of the image (first and
// last row and column), single pixels, parts joined only at a corner (one part at 8-connectivity,
// two at 4), a ring around a hole of background, and grain.
cv::Mat edgeParts() {
    cv::Mat m = cv::Mat::zeros(12, 17, CV_8UC1);
    // The rectangles touch two opposite corners, ending at column 16 and row 11, and the single
    // pixels take the other two corners: four parts at either connectivity.
    m(cv::Rect(0, 0, 3, 2)).setTo(255);
    m(cv::Rect(14, 9, 3, 3)).setTo(255);
    m.at<uchar>(11, 0) = 255;
    m.at<uchar>(0, 16) = 255;
    return m;
}

cv::Mat cornerJoins() {
    cv::Mat m = cv::Mat::zeros(9, 9, CV_8UC1);
    // Seven pixels down the diagonal, plus a pair that touches at a corner but not the diagonal:
    // two parts at 8-connectivity, nine at 4.
    for (int i = 1; i < 8; ++i) m.at<uchar>(i, i) = 255;
    m.at<uchar>(1, 7) = m.at<uchar>(2, 6) = 255;
    return m;
}

cv::Mat ring() {
    cv::Mat m = cv::Mat::zeros(20, 20, CV_8UC1);
    cv::rectangle(m, cv::Rect(3, 4, 12, 10), cv::Scalar(255), 2);
    // A part of its own inside the hole, so its box lies within the ring's box.
    m.at<uchar>(9, 9) = 255;
    return m;
}

cv::Mat grain() {
    // A fixed seed gives the same grain on each run; about a third of the pixels are set.
    std::mt19937 random(7);
    cv::Mat m(60, 80, CV_8UC1);
    for (int y = 0; y < m.rows; ++y)
        for (int x = 0; x < m.cols; ++x) m.at<uchar>(y, x) = random() % 3 == 0 ? 255 : 0;
    return m;
}

struct MaskCase {
    std::string name;
    cv::Mat mask;
};

class LabelStatistics : public ::testing::TestWithParam<std::tuple<MaskCase, int>> {};

TEST_P(LabelStatistics, CountsAndBoxesAreOpenCvsOwn) {
    const auto& [mask, connectivity] = GetParam();
    cv::Mat labels, stats, centroids;
    const int count = cv::connectedComponentsWithStats(mask.mask, labels, stats, centroids, connectivity, CV_32S);
    const LabelledParts parts = labelParts(mask.mask, connectivity);
    ASSERT_EQ(parts.count, count);
    // Compares the label images pixel by pixel, so the parts must be numbered as OpenCV numbers
    // them, not just divided alike.
    EXPECT_EQ(cv::countNonZero(parts.labels != labels), 0);
    ASSERT_EQ(parts.areas.size(), static_cast<size_t>(count));
    ASSERT_EQ(parts.boxes.size(), static_cast<size_t>(count));
    // Label 0 is the background, whose area and box are left out of the comparison.
    for (int i = 1; i < count; ++i) {
        SCOPED_TRACE("label " + std::to_string(i));
        EXPECT_EQ(parts.areas[static_cast<size_t>(i)], stats.at<int>(i, cv::CC_STAT_AREA));
        EXPECT_EQ(parts.boxes[static_cast<size_t>(i)],
                  cv::Rect(stats.at<int>(i, cv::CC_STAT_LEFT), stats.at<int>(i, cv::CC_STAT_TOP),
                           stats.at<int>(i, cv::CC_STAT_WIDTH), stats.at<int>(i, cv::CC_STAT_HEIGHT)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Masks, LabelStatistics,
    ::testing::Combine(::testing::Values(MaskCase{"edges", edgeParts()}, MaskCase{"cornerJoins", cornerJoins()},
                                         MaskCase{"ring", ring()}, MaskCase{"grain", grain()}),
                       ::testing::Values(4, 8)),
    [](const auto& info) { return std::get<0>(info.param).name + "_" + std::to_string(std::get<1>(info.param)); });

TEST(LabelStatisticsEmpty, AllBackgroundHasOnlyTheBackgroundLabel) {
    const LabelledParts parts = labelParts(cv::Mat::zeros(5, 7, CV_8UC1), 8);
    EXPECT_EQ(parts.count, 1);
    // The background keeps an entry, but its area stays 0 rather than the 35 pixels of the mask.
    EXPECT_EQ(parts.areas, std::vector<int>{0});
}

}  // namespace
}  // namespace kavrix::engine
