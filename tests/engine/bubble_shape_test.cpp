// Bubble candidates at the sheet's own shape, and printed row labels measured and matched to a
// numbering.
#include "omr_engine/bubble_candidates.h"
#include "omr_engine/row_labels.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <string>

namespace kavrix::engine {
namespace {

// Rows of rings of the given size (pixels), five to a row, on white paper.
cv::Mat ringRows(cv::Size bubble, int rows) {
    cv::Mat page(900, 700, CV_8U, cv::Scalar(255));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 5; ++c)
            cv::ellipse(page, cv::Point(150 + c * (bubble.width + 14), 150 + r * (bubble.height + 14)),
                        cv::Size(bubble.width / 2, bubble.height / 2), 0, 0, 360, cv::Scalar(30), 2, cv::LINE_AA);
    return page;
}

struct ShapeCase {
    const char* name;
    cv::Size bubble;
    float aspect;
};

class BubbleShape : public ::testing::TestWithParam<ShapeCase> {};

// Ovals lying on their side are found like rings, at their own width over height.
TEST_P(BubbleShape, isMeasuredFromTheSheet) {
    const ShapeCase& c = GetParam();
    const BubbleCandidates found = findBubbleCandidates(ringRows(c.bubble, 12));
    EXPECT_EQ(found.nodes.size(), 60u);
    EXPECT_NEAR(found.aspect, c.aspect, 0.12f);
    EXPECT_NEAR(found.diameter, (c.bubble.width + c.bubble.height) / 2.0f + 3.0f, 2.5f)
        << "outer size, stroke included";
}

INSTANTIATE_TEST_SUITE_P(Shapes, BubbleShape,
                         ::testing::Values(ShapeCase{"ring", {30, 30}, 1.0f}, ShapeCase{"oval", {50, 30}, 1.67f},
                                           ShapeCase{"slimOval", {44, 30}, 1.47f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RowLabels, growWithTheDigitsOfTheNumber) {
    cv::Mat page(200, 600, CV_8U, cv::Scalar(235));  // a tinted row: the tint is no ink
    const cv::Point2f bubble(300, 100);
    const auto widthOf = [&](const std::string& text) {
        cv::Mat row = page.clone();
        cv::putText(row, text, {230 - 22 * static_cast<int>(text.size()), 110}, cv::FONT_HERSHEY_SIMPLEX, 0.9, 30, 2);
        return rowLabelWidth(row, bubble, 30.0f, 60.0f, 0.0f);
    };
    EXPECT_EQ(rowLabelWidth(page, bubble, 30.0f, 60.0f, 0.0f), 0.0f) << "no number printed";
    const float one = widthOf("7"), two = widthOf("17"), three = widthOf("117");
    EXPECT_GT(one, 0.0f);
    EXPECT_GT(two, 1.5f * one);
    EXPECT_GT(three, 1.3f * two);
}

TEST(RowLabels, fitTheNumberingThatPrintedThem) {
    // Two blocks of five stacked in one column, numbered down it: 1..5 over 6..10.
    const std::vector<float> widths{10, 10, 10, 10, 10, 10, 10, 10, 10, 21};
    std::vector<int> down{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::vector<int> acrossBands{1, 2, 3, 4, 5, 11, 12, 13, 14, 15};
    EXPECT_GT(numberingFit(widths, down), 0.9);
    EXPECT_LT(numberingFit(widths, acrossBands), 0.5);
    EXPECT_EQ(numberingFit(widths, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}), -1.0) << "one length: nothing to tell";
    EXPECT_EQ(numberingFit({0, 0, 0, 0, 0, 0}, down), -1.0) << "no labels";
}

// Rows numbered down two columns of blocks (1-8, 9-16 over 22-29, 30-37) against the same blocks
// numbered along each band (1-8, 9-16 beside each other): the orders differ in two rows only, the 9
// and the 22 printed where the band order puts 17 and 9; a wrong order whose widths do not grow
// with the digits misplaces every row.
TEST(RowLabels, countTheRowsANumberingMisplaces) {
    std::vector<float> widths;
    std::vector<int> down, alongBands, shuffled;
    const auto add = [&](int printed, int alongBand) {
        widths.push_back(printed < 10 ? 12.0f : 25.0f);
        down.push_back(printed);
        alongBands.push_back(alongBand);
    };
    for (int r = 0; r < 8; ++r) add(1 + r, 1 + r);    // left top block
    for (int r = 0; r < 8; ++r) add(22 + r, 9 + r);   // right top block
    for (int r = 0; r < 8; ++r) add(9 + r, 17 + r);   // left block below
    for (int r = 0; r < 8; ++r) add(30 + r, 25 + r);  // right block below
    EXPECT_EQ(numberingMisfits(widths, down), 0);
    EXPECT_EQ(numberingMisfits(widths, alongBands), 2);
    EXPECT_GT(numberingFit(widths, down) - numberingFit(widths, alongBands), 0.1)
        << "the correlations lie closer than a margin of a quarter";
    for (int r = 0; r < 32; ++r) shuffled.push_back(r % 2 == 0 ? 5 : 15);
    EXPECT_EQ(numberingMisfits(widths, shuffled), 32) << "half the one-digit rows print wide";
    EXPECT_EQ(numberingMisfits(widths, std::vector<int>(32, 12)), 0) << "one length: nothing to tell";
}

// Labels of one length (11 to 30) tell no order by their widths; their glyphs do: numbered as
// printed, each digit's glyphs look alike; with the two blocks' numbers swapped, or the numbers
// shifted by one, the glyphs of several printed digits share one number's digit.
TEST(RowLabels, glyphsTellNumbersOfOneLength) {
    cv::Mat page(1000, 400, CV_8U, cv::Scalar(240));
    std::vector<int> printed;
    for (int n = 11; n <= 30; ++n) {
        const int y = 40 + (n - 11) * 45;
        const std::string text = std::to_string(n);
        cv::putText(page, text, {230 - 22 * static_cast<int>(text.size()), y + 10}, cv::FONT_HERSHEY_SIMPLEX, 0.9, 30,
                    2);
        printed.push_back(n);
    }
    std::vector<RowLabel> labels;
    for (size_t r = 0; r < printed.size(); ++r)
        labels.push_back(readRowLabel(page, {300.0f, 40.0f + static_cast<float>(r) * 45.0f}, 30.0f, 60.0f, 0.0f));
    std::vector<const RowLabel*> rows;
    for (const RowLabel& label : labels) {
        ASSERT_EQ(label.glyphs.size(), 2u);
        rows.push_back(&label);
    }
    std::vector<int> swapped(printed.begin() + 10, printed.end()), shifted;
    swapped.insert(swapped.end(), printed.begin(), printed.begin() + 10);
    for (int n : printed) shifted.push_back(n + 1);
    EXPECT_EQ(glyphMisfits(rows, printed), 0);
    EXPECT_GT(glyphMisfits(rows, swapped), 5);
    EXPECT_GT(glyphMisfits(rows, shifted), 5);
}

}  // namespace
}  // namespace kavrix::engine
