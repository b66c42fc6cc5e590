/*
 * Encodes a known card in each supported format and checks that the format is recognised from the
 * bytes, that the size is probed correctly and that decoding gives the card back, exactly for
 * lossless formats and closely for JPEG. Further tests cover encoding a region inside a larger
 * picture, transparency, a file whose extension contradicts its content, and bytes that are no
 * decodable picture. Grey decoding is checked here only for its type and size.
 */
#include <unistd.h>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <opencv2/core.hpp>

#include "omr_imaging/file_bytes.h"
#include "omr_imaging/image_decoder.h"
#include "omr_imaging/image_encoder.h"
#include "omr_imaging/image_format.h"
#include "omr_imaging/image_probe.h"
#include "test_image_writers.h"

namespace kavrix::imaging {
namespace {

// Unequal sides make swapped width and height visible.
constexpr int kCardWidth = 96;
constexpr int kCardHeight = 64;
// JPEG at quality 95 stays within a few levels on average, even across the sharp red block whose
// chroma is subsampled; a wrong row step or channel order gives errors of tens of levels.
constexpr double kJpegMeanError = 8.0;
constexpr int kJpegTestQuality = 95;

// cv::abs on the unevaluated a - b yields the absolute difference. Storing a - b in an 8-bit
// cv::Mat first would clip negative differences to 0 and hide half of the errors. Channel means of
// 3, 6 and 0 give 3.0.
double meanAbsoluteError(const cv::Mat& a, const cv::Mat& b) {
    const cv::Scalar perChannel = cv::mean(cv::abs(a - b));
    return (perChannel[0] + perChannel[1] + perChannel[2]) / 3.0;
}

struct FormatCase {
    std::string name;
    ImageFormat format;
    std::function<std::vector<uint8_t>(const cv::Mat&)> encode;
    // Chooses between an exact comparison and the mean-error limit; only the JPEG case sets it to
    // false.
    bool lossless;
};

class FormatRoundTrip : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatRoundTrip, DecodesWhatWasEncodedAndProbesItsSize) {
    const cv::Mat card = testing::makeTestCard(kCardWidth, kCardHeight);
    const std::vector<uint8_t> bytes = GetParam().encode(card);
    ASSERT_FALSE(bytes.empty());

    EXPECT_EQ(sniffFormat(bytes), GetParam().format);
    EXPECT_EQ(probeSize(bytes), (ImageSize{kCardWidth, kCardHeight}));

    // With default options the answer has to be three-channel BGR, whatever the file's own channel
    // order is.
    const DecodeResult colour = decode(bytes);
    ASSERT_TRUE(colour.ok()) << colour.reason();
    EXPECT_EQ(colour.format, GetParam().format);
    ASSERT_EQ(colour.image.type(), CV_8UC3);
    ASSERT_EQ(colour.image.size(), card.size());
    if (GetParam().lossless)
        EXPECT_EQ(cv::norm(colour.image, card, cv::NORM_INF), 0.0);
    else
        EXPECT_LT(meanAbsoluteError(colour.image, card), kJpegMeanError);

    const DecodeResult grey = decode(bytes, {.grey = true});
    ASSERT_TRUE(grey.ok()) << grey.reason();
    EXPECT_EQ(grey.image.type(), CV_8UC1);
    EXPECT_EQ(grey.image.size(), card.size());
}

INSTANTIATE_TEST_SUITE_P(
    EveryFormat, FormatRoundTrip,
    ::testing::Values(
        FormatCase{"jpeg", ImageFormat::jpeg, [](const cv::Mat& m) { return encodeJpeg(m, kJpegTestQuality); }, false},
        FormatCase{"png", ImageFormat::png, [](const cv::Mat& m) { return encodePng(m); }, true},
        FormatCase{"webp", ImageFormat::webp, testing::encodeWebpLossless, true},
        FormatCase{"tiff", ImageFormat::tiff, [](const cv::Mat& m) { return testing::encodeTiff(m); }, true},
        FormatCase{"bmp", ImageFormat::bmp, testing::encodeBmp, true}),
    [](const auto& info) { return info.param.name; });

// A region of interest has a row step larger than its width: the encoders must honour it.
TEST(EncodeRegionOfInterest, PngKeepsExactlyTheRegionAndJpegStaysClose) {
    // A region row holds 41 * 3 = 123 bytes, but the next one starts 96 * 3 = 288 bytes further
    // on. An encoder that took the rows as packed would run into pixels beside the region.
    const cv::Mat card = testing::makeTestCard(kCardWidth, kCardHeight);
    const cv::Mat region = card(cv::Rect(10, 6, 41, 23));
    // Guards the test itself: with a continuous region a wrong row step would go unnoticed.
    ASSERT_FALSE(region.isContinuous());

    const DecodeResult png = decode(encodePng(region));
    ASSERT_TRUE(png.ok()) << png.reason();
    EXPECT_EQ(cv::norm(png.image, region, cv::NORM_INF), 0.0);

    const DecodeResult jpeg = decode(encodeJpeg(region, kJpegTestQuality));
    ASSERT_TRUE(jpeg.ok()) << jpeg.reason();
    ASSERT_EQ(jpeg.image.size(), region.size());
    EXPECT_LT(meanAbsoluteError(jpeg.image, region), kJpegMeanError);
}

TEST(AlphaChannel, TransparentPixelsBecomeWhitePaper) {
    // Opaque red, with the two left columns then made fully transparent. Their hidden colour is
    // black, so a decoder that merely dropped the alpha channel would give black there instead of
    // white.
    cv::Mat bgra(4, 4, CV_8UC4, cv::Scalar(0, 0, 255, 255));
    bgra(cv::Rect(0, 0, 2, 4)).setTo(cv::Scalar(0, 0, 0, 0));
    const DecodeResult result = decode(encodePng(bgra));
    ASSERT_TRUE(result.ok()) << result.reason();
    EXPECT_EQ(result.image.at<cv::Vec3b>(0, 0), cv::Vec3b(255, 255, 255));
    // Row 0, column 3 lies in the opaque half and must keep its colour.
    EXPECT_EQ(result.image.at<cv::Vec3b>(0, 3), cv::Vec3b(0, 0, 255));
}

TEST(FormatFromContent, WebpNamedJpgIsDecodedAsWebp) {
    const cv::Mat card = testing::makeTestCard(kCardWidth, kCardHeight);
    // The process id keeps test processes running at the same time off each other's file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("kavrix_webp_named_" + std::to_string(::getpid()) + ".jpg");
    ASSERT_FALSE(writeFileBytes(path, testing::encodeWebpLossless(card)));
    const FileBytes file = readFileBytes(path);
    // Removed before the assertions, so that a failed check leaves no file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(file.ok());

    EXPECT_EQ(sniffFormat(file.bytes), ImageFormat::webp);
    const DecodeResult result = decode(file.bytes);
    ASSERT_TRUE(result.ok()) << result.reason();
    EXPECT_EQ(cv::norm(result.image, card, cv::NORM_INF), 0.0);
}

TEST(FormatFromContent, PdfAndUnknownBytesAreNamedButNotDecoded) {
    // A PDF is recognised by its signature, yet decode gives the same reason as for unknown bytes.
    const std::vector<uint8_t> pdf{'%', 'P', 'D', 'F', '-', '1', '.', '7', '\n'};
    EXPECT_EQ(sniffFormat(pdf), ImageFormat::pdf);
    EXPECT_EQ(decode(pdf).reason(), "unsupported_format");
    const std::vector<uint8_t> text{'h', 'e', 'l', 'l', 'o'};
    EXPECT_EQ(sniffFormat(text), ImageFormat::unknown);
    EXPECT_EQ(probeSize(text), std::nullopt);
}

}  // namespace
}  // namespace kavrix::imaging
