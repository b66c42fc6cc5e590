#include <gtest/gtest.h>
#include <opencv2/core.hpp>

#include "omr_imaging/image_decoder.h"
#include "test_image_writers.h"

namespace kavrix::imaging {
namespace {

// Odd width, so packed rows end inside a byte at depths below 8.
constexpr int kWidth = 37;
constexpr int kHeight = 5;

// Every level of the depth, repeated across the picture.
cv::Mat everyLevel(int bitDepth) {
    const int levels = 1 << bitDepth;
    cv::Mat out(kHeight, kWidth, CV_16U);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            out.at<uint16_t>(y, x) =
                static_cast<uint16_t>(bitDepth == 16 ? ((y * kWidth + x) * 1777) % levels : (y * kWidth + x) % levels);
    return out;
}

// The 8-bit grey a level stands for: low depths scale up to the full range, 16 bits keep the high byte.
cv::Mat eightBit(const cv::Mat& levels, int bitDepth) {
    cv::Mat out(levels.size(), CV_8U);
    const int top = (1 << bitDepth) - 1;
    for (int y = 0; y < levels.rows; ++y)
        for (int x = 0; x < levels.cols; ++x) {
            const int level = levels.at<uint16_t>(y, x);
            out.at<uint8_t>(y, x) = static_cast<uint8_t>(bitDepth == 16 ? level >> 8 : level * 255 / top);
        }
    return out;
}

class GreyPng : public ::testing::TestWithParam<int> {};

// Grey files are decoded without passing through colour; the grey and the colour answers must
// still say the same pixel for pixel, at every depth PNG stores grey in.
TEST_P(GreyPng, GreyAndColourDecodesAgreeWithTheStoredLevels) {
    const int bitDepth = GetParam();
    const cv::Mat levels = everyLevel(bitDepth);
    const std::vector<uint8_t> png = testing::encodeGreyPng(levels, bitDepth);
    const cv::Mat expected = eightBit(levels, bitDepth);

    DecodeOptions greyOptions;
    greyOptions.grey = true;
    const DecodeResult grey = decode(png, greyOptions);
    ASSERT_TRUE(grey.ok()) << grey.reason();
    ASSERT_EQ(grey.image.type(), CV_8UC1);
    EXPECT_EQ(cv::norm(grey.image, expected, cv::NORM_INF), 0.0);

    const DecodeResult colour = decode(png);
    ASSERT_TRUE(colour.ok()) << colour.reason();
    ASSERT_EQ(colour.image.type(), CV_8UC3);
    std::vector<cv::Mat> channels;
    cv::split(colour.image, channels);
    for (const cv::Mat& channel : channels) EXPECT_EQ(cv::norm(channel, expected, cv::NORM_INF), 0.0);
}

INSTANTIATE_TEST_SUITE_P(BitDepths, GreyPng, ::testing::Values(1, 2, 4, 8, 16));

}  // namespace
}  // namespace kavrix::imaging
