/*
 * Feeds damaged files to decode: encoded cards cut short, plain noise, format signatures followed
 * by noise, and whole files with a few bytes overwritten. The first three must fail, some with an
 * exact reason. For overwritten files either outcome passes, but the result must agree with
 * itself: an image exactly when ok() is true. The generators have fixed seeds, so a failing input
 * comes back on the next run.
 */
#include <functional>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "omr_imaging/image_decoder.h"
#include "omr_imaging/image_encoder.h"
#include "test_image_writers.h"

namespace kavrix::imaging {
namespace {

constexpr int kCardWidth = 120;
constexpr int kCardHeight = 90;
constexpr int kJpegQuality = 90;

struct TruncationCase {
    std::string name;
    std::function<std::vector<uint8_t>(const cv::Mat&)> encode;
};

class TruncatedFile : public ::testing::TestWithParam<TruncationCase> {};

// A file cut off anywhere (a copy interrupted, a half-uploaded photo) must fail as a value, never
// decode to a half-grey sheet and never crash.
TEST_P(TruncatedFile, FailsCleanlyAtEveryCut) {
    const std::vector<uint8_t> whole = GetParam().encode(testing::makeTestCard(kCardWidth, kCardHeight));
    // The uncut file has to decode first; otherwise the failures below would prove nothing about
    // the cut.
    ASSERT_TRUE(decode(whole).ok());
    for (const double kept : {0.1, 0.25, 0.5, 0.75, 0.9}) {
        // The cast drops the fraction: 1001 bytes kept at 0.5 leave 500. Even the longest cut
        // loses a tenth of the file.
        const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() * kept));
        const DecodeResult result = decode(cut);
        EXPECT_FALSE(result.ok()) << "kept " << kept << " of " << whole.size() << " bytes";
        EXPECT_EQ(result.reason(), "decode_failed") << "kept " << kept;
        EXPECT_TRUE(result.image.empty());
    }
}

// The name in each case becomes part of the test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryFormat, TruncatedFile,
    ::testing::Values(TruncationCase{"jpeg", [](const cv::Mat& m) { return encodeJpeg(m, kJpegQuality); }},
                      TruncationCase{"png", [](const cv::Mat& m) { return encodePng(m); }},
                      TruncationCase{"webp", testing::encodeWebpLossless},
                      TruncationCase{"tiff", [](const cv::Mat& m) { return testing::encodeTiff(m); }},
                      TruncationCase{"bmp", testing::encodeBmp}),
    [](const auto& info) { return info.param.name; });

TEST(BrokenInput, EmptyAndRandomBytesAreReasonsNotCrashes) {
    EXPECT_EQ(decode({}).reason(), "empty");

    std::mt19937 random(7);
    std::vector<uint8_t> noise(4096);
    for (auto& byte : noise) byte = static_cast<uint8_t>(random());
    noise[0] = 0;  // not a JPEG/PNG/... signature by chance
    EXPECT_EQ(decode(noise).reason(), "unsupported_format");
}

// Each format's signature followed by noise reaches that format's decoder, which must refuse it.
TEST(BrokenInput, SignatureFollowedByNoiseFails) {
    // TIFF appears twice, once for each byte order. The four zeros after RIFF are its size field,
    // which sits between the two parts of the WebP signature.
    const std::vector<std::vector<uint8_t>> signatures{{0xFF, 0xD8, 0xFF},
                                                       {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'},
                                                       {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P'},
                                                       {'I', 'I', 42, 0},
                                                       {'M', 'M', 0, 42},
                                                       {'B', 'M'}};
    std::mt19937 random(11);
    for (const auto& signature : signatures) {
        for (int attempt = 0; attempt < 20; ++attempt) {
            std::vector<uint8_t> bytes = signature;
            for (int i = 0; i < 512; ++i) bytes.push_back(static_cast<uint8_t>(random()));
            const DecodeResult result = decode(bytes);
            // Checked apart from the failure itself, so that a decode that wrongly succeeds also
            // shows whether it came with an image.
            EXPECT_EQ(result.ok(), !result.image.empty());
            EXPECT_FALSE(result.ok()) << "signature of " << signature.size() << " bytes, attempt " << attempt;
        }
    }
}

// Corrupted files (bit rot, bad transfers) must decode or fail, never crash; the sanitizer build
// turns any memory fault found here into a failure.
TEST(BrokenInput, CorruptedBytesDecodeOrFailButNeverHalfway) {
    const cv::Mat card = testing::makeTestCard(kCardWidth, kCardHeight);
    // The TIFF carries orientation 6, so its damaged copies can also reach the quarter turn.
    const std::vector<std::vector<uint8_t>> originals{encodeJpeg(card, kJpegQuality), encodePng(card),
                                                      testing::encodeWebpLossless(card), testing::encodeTiff(card, 6),
                                                      testing::encodeBmp(card)};
    constexpr int kCorruptionsPerFile = 100;
    constexpr int kMaxFlippedBytes = 8;
    std::mt19937 random(3);
    for (const auto& original : originals) {
        for (int attempt = 0; attempt < kCorruptionsPerFile; ++attempt) {
            // A fresh copy for each attempt keeps damage from adding up over the attempts.
            std::vector<uint8_t> bytes = original;
            const int flips = 1 + static_cast<int>(random() % kMaxFlippedBytes);
            // The right side of the assignment is evaluated first, so the new value is drawn
            // before the position. A position may come up twice and a value may equal the old
            // byte, so fewer bytes than flips can change, or none.
            for (int i = 0; i < flips; ++i) bytes[random() % bytes.size()] = static_cast<uint8_t>(random());
            // Even attempts ask for grey and odd ones for colour, giving each file 50 runs of
            // both.
            const DecodeResult result = decode(bytes, {.grey = attempt % 2 == 0});
            EXPECT_EQ(result.ok(), !result.image.empty());
            EXPECT_EQ(result.ok(), result.reason().empty());
        }
    }
}

}  // namespace
}  // namespace kavrix::imaging
