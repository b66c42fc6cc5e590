/*
 * Checks that decode turns pictures upright according to their orientation tag and that probeSize
 * reports the upright size. Each test paints four coloured quadrants where a camera would have
 * stored them, writes that picture with the matching tag, and expects red, green, blue and white
 * clockwise from the top left after decoding. JPEG goes through all eight tags and allows for
 * colour loss; PNG, WebP and TIFF use tag 6 and must match exactly.
 */
#include <array>
#include <string>

#include <gtest/gtest.h>
#include <opencv2/core.hpp>

#include "omr_imaging/image_decoder.h"
#include "omr_imaging/image_encoder.h"
#include "omr_imaging/image_probe.h"
#include "test_image_writers.h"

namespace kavrix::imaging {
namespace {

// The upright picture has a colour in each quadrant; the stored pixels are what a camera held
// in the orientation would have written. Colours are far apart so JPEG loss cannot confuse them.
const cv::Vec3b kRed(0, 0, 255);
const cv::Vec3b kGreen(0, 255, 0);
const cv::Vec3b kBlue(255, 0, 0);
const cv::Vec3b kWhite(255, 255, 255);

// The sides differ so that a missed quarter turn shows up in the size as well as in the colours.
constexpr int kUprightWidth = 64;
constexpr int kUprightHeight = 32;
constexpr int kJpegQuality = 95;
// Two different quadrant colours are 255 apart in at least one channel, so a tolerance of 40
// cannot take one for another.
constexpr int kColourTolerance = 40;

// Quadrant colours listed top-left, top-right, bottom-right, bottom-left.
using Quadrants = std::array<cv::Vec3b, 4>;
const Quadrants kUpright{kRed, kGreen, kBlue, kWhite};

// Width and height must be even. The halves are rounded down, so an odd size would leave the last
// column or row without a colour.
cv::Mat paintQuadrants(int width, int height, const Quadrants& colours) {
    cv::Mat image(height, width, CV_8UC3);
    const int halfW = width / 2;
    const int halfH = height / 2;
    image(cv::Rect(0, 0, halfW, halfH)).setTo(colours[0]);
    image(cv::Rect(halfW, 0, halfW, halfH)).setTo(colours[1]);
    image(cv::Rect(halfW, halfH, halfW, halfH)).setTo(colours[2]);
    image(cv::Rect(0, halfH, halfW, halfH)).setTo(colours[3]);
    return image;
}

// The channels are widened to int before the subtraction, so a negative difference does not wrap
// around.
bool near(const cv::Vec3b& a, const cv::Vec3b& b) {
    for (int c = 0; c < 3; ++c)
        if (std::abs(a[c] - b[c]) > kColourTolerance) return false;
    return true;
}

struct OrientationCase {
    int tag;
    // Where the upright quadrants lie in the stored pixels (from the EXIF definition of each tag).
    Quadrants stored;
    // Byte order of the EXIF block; the JPEG segment around it is big-endian either way.
    bool bigEndian;
};

class ExifOrientation : public ::testing::TestWithParam<OrientationCase> {};

TEST_P(ExifOrientation, JpegDecodesUprightAndProbesUprightSize) {
    const OrientationCase& c = GetParam();
    // Tags 5 to 8 swap the axes, so the stored picture is 32x64 while the upright one is 64x32.
    const bool quarterTurn = c.tag >= 5;
    const int storedWidth = quarterTurn ? kUprightHeight : kUprightWidth;
    const int storedHeight = quarterTurn ? kUprightWidth : kUprightHeight;
    const cv::Mat stored = paintQuadrants(storedWidth, storedHeight, c.stored);
    const std::vector<uint8_t> jpeg =
        testing::withExifOrientation(encodeJpeg(stored, kJpegQuality), c.tag, c.bigEndian);

    // The probe must already apply the tag, so that its answer agrees with the size of the decoded
    // image.
    EXPECT_EQ(probeSize(jpeg), (ImageSize{kUprightWidth, kUprightHeight}));
    const DecodeResult result = decode(jpeg);
    ASSERT_TRUE(result.ok()) << result.reason();
    ASSERT_EQ(result.image.size(), cv::Size(kUprightWidth, kUprightHeight));
    // Samples the middle of each quadrant, (16,8), (48,8), (48,24) and (16,24), which is at least
    // 8 pixels from a colour edge, where JPEG blurs.
    const int qx = kUprightWidth / 4;
    const int qy = kUprightHeight / 4;
    const std::array<cv::Point, 4> centres{cv::Point(qx, qy), cv::Point(3 * qx, qy), cv::Point(3 * qx, 3 * qy),
                                           cv::Point(qx, 3 * qy)};
    for (size_t i = 0; i < centres.size(); ++i)
        EXPECT_TRUE(near(result.image.at<cv::Vec3b>(centres[i]), kUpright[i]))
            << "quadrant " << i << " is " << result.image.at<cv::Vec3b>(centres[i]);
}

// Tag 6 as an example: the stored corners are green, blue, white, red, clockwise from the top
// left. A quarter turn clockwise brings the bottom-left red to the top left and the top-left green
// to the top right, which gives kUpright. Byte orders alternate, so both occur with and without a
// quarter turn.
INSTANTIATE_TEST_SUITE_P(AllEightTags, ExifOrientation,
                         ::testing::Values(OrientationCase{1, {kRed, kGreen, kBlue, kWhite}, false},
                                           OrientationCase{2, {kGreen, kRed, kWhite, kBlue}, true},
                                           OrientationCase{3, {kBlue, kWhite, kRed, kGreen}, false},
                                           OrientationCase{4, {kWhite, kBlue, kGreen, kRed}, true},
                                           OrientationCase{5, {kRed, kWhite, kBlue, kGreen}, false},
                                           OrientationCase{6, {kGreen, kBlue, kWhite, kRed}, true},
                                           OrientationCase{7, {kBlue, kGreen, kRed, kWhite}, false},
                                           OrientationCase{8, {kWhite, kRed, kGreen, kBlue}, true}),
                         [](const auto& info) { return "tag" + std::to_string(info.param.tag); });

struct ContainerCase {
    std::string name;
    std::vector<uint8_t> (*encode)(const cv::Mat&, int);
};

class ExifInOtherContainers : public ::testing::TestWithParam<ContainerCase> {};

// PNG keeps EXIF in an eXIf chunk, WebP in an EXIF chunk: both without the JPEG "Exif" header.
TEST_P(ExifInOtherContainers, QuarterTurnTagIsApplied) {
    // The same stored layout as tag 6 in the JPEG cases.
    const cv::Mat stored = paintQuadrants(kUprightHeight, kUprightWidth, {kGreen, kBlue, kWhite, kRed});
    const std::vector<uint8_t> bytes = GetParam().encode(stored, 6);
    EXPECT_EQ(probeSize(bytes), (ImageSize{kUprightWidth, kUprightHeight}));
    const DecodeResult result = decode(bytes);
    ASSERT_TRUE(result.ok()) << result.reason();
    // Both writers are lossless, so not even one level of difference is allowed.
    EXPECT_EQ(cv::norm(result.image, paintQuadrants(kUprightWidth, kUprightHeight, kUpright), cv::NORM_INF), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Containers, ExifInOtherContainers,
                         ::testing::Values(ContainerCase{"png", testing::encodePngWithOrientation},
                                           ContainerCase{"webp", testing::encodeWebpWithOrientation}),
                         [](const auto& info) { return info.param.name; });

// TIFF keeps the orientation as a tag of its own; libtiff alone would flip but never transpose.
TEST(TiffOrientation, QuarterTurnTagIsApplied) {
    // encodeTiff only records the tag and leaves the pixels where they are, so the picture is
    // painted in its stored position.
    const cv::Mat stored = paintQuadrants(kUprightHeight, kUprightWidth, {kGreen, kBlue, kWhite, kRed});
    const std::vector<uint8_t> tiff = testing::encodeTiff(stored, 6);
    EXPECT_EQ(probeSize(tiff), (ImageSize{kUprightWidth, kUprightHeight}));
    const DecodeResult result = decode(tiff);
    ASSERT_TRUE(result.ok()) << result.reason();
    EXPECT_EQ(cv::norm(result.image, paintQuadrants(kUprightWidth, kUprightHeight, kUpright), cv::NORM_INF), 0.0);
}

}  // namespace
}  // namespace kavrix::imaging
