/*
 * Checks how decode limits the work on big pictures: JPEGs are reduced to the smallest n/8 scale
 * whose short side is still long enough, and pictures over a pixel limit are refused as
 * "too_large". The JPEG cases share one 1600x1200 photo, encoded once.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "omr_imaging/image_decoder.h"
#include "omr_imaging/image_encoder.h"
#include "omr_imaging/image_probe.h"
#include "test_image_writers.h"

namespace kavrix::imaging {
namespace {

constexpr int kPhotoWidth = 1600;
constexpr int kPhotoHeight = 1200;
constexpr int kJpegQuality = 85;

// The static is filled on the first call and shared by later ones, so the large photo is encoded
// only once per process.
const std::vector<uint8_t>& photoJpeg() {
    static const std::vector<uint8_t> jpeg = encodeJpeg(testing::makeTestCard(kPhotoWidth, kPhotoHeight), kJpegQuality);
    return jpeg;
}

struct ScaleCase {
    int minShortSide;
    // TurboJPEG scales by n/8; the expected short side is the smallest such scale that stays >= asked.
    int expectedShortSide;
};

class ScaledJpegDecode : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaledJpegDecode, PicksTheSmallestScaleKeepingTheShortSide) {
    const DecodeResult result = decode(photoJpeg(), {.minShortSide = GetParam().minShortSide});
    ASSERT_TRUE(result.ok()) << result.reason();
    const int shortSide = std::min(result.image.cols, result.image.rows);
    EXPECT_EQ(shortSide, GetParam().expectedShortSide);
    // Cross-multiplied to stay in whole numbers: at 800x600 both sides are 960000.
    EXPECT_EQ(result.image.cols * kPhotoHeight, result.image.rows * kPhotoWidth);  // aspect kept
}

// For a short side of 1200 the scales are 150 apart. Asking for 500 rejects 3/8 (450) and takes
// 4/8 (600), while 601 needs 5/8 (750). Zero means full size, and 5000 stops at 1200 because
// nothing is enlarged.
INSTANTIATE_TEST_SUITE_P(ShortSide1200, ScaledJpegDecode,
                         ::testing::Values(ScaleCase{0, 1200}, ScaleCase{100, 150}, ScaleCase{150, 150},
                                           ScaleCase{500, 600}, ScaleCase{600, 600}, ScaleCase{601, 750},
                                           ScaleCase{1200, 1200}, ScaleCase{5000, 1200}));

TEST(PixelLimit, PngHeaderClaiming60000SquareIsRefusedBeforeDecoding) {
    // The file ends after its header, so "too_large" shows that the claimed size was enough to
    // refuse it. 60000 * 60000 is 3.6 billion, more than a 32-bit int holds.
    const std::vector<uint8_t> png = testing::pngHeaderOnly(60000, 60000);
    EXPECT_EQ(probeSize(png), (ImageSize{60000, 60000}));
    const DecodeResult result = decode(png);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.reason(), "too_large");
    EXPECT_TRUE(result.image.empty());
}

TEST(PixelLimit, JpegLimitAppliesToTheScaledSize) {
    constexpr int64_t kOneMegapixel = 1'000'000;
    // At full size the photo has 1,920,000 pixels, over the limit; reduced to 800x600 it has
    // 480,000 and passes.
    EXPECT_EQ(decode(photoJpeg(), {.maxPixels = kOneMegapixel}).reason(), "too_large");
    const DecodeResult reduced = decode(photoJpeg(), {.minShortSide = 600, .maxPixels = kOneMegapixel});
    ASSERT_TRUE(reduced.ok()) << reduced.reason();
    EXPECT_EQ(reduced.image.size(), cv::Size(800, 600));
}

}  // namespace
}  // namespace kavrix::imaging
