/*
 * Checks how a photo is turned into paper corners, a preview and a flat crop. Most tests write a
 * synthetic image into the scratch folder, run the whole detection through one blocking helper and
 * inspect the returned corners or decode the files it wrote. Where JPEG loss or file handling
 * would hide the exact figure, they call the inner stage directly. The last groups cover failures
 * that cross the worker and the choice of cache folder, including several threads choosing it at
 * once.
 */
#include <array>
#include <atomic>
#include <filesystem>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <QCoroTask>
#include <opencv2/core.hpp>

#include "mobile_reader_fixture.h"
#include "omr_imaging/file_bytes.h"
#include "omr_imaging/image_encoder.h"
#include "sources/single_image_scan_exception.h"
#include "test_image_writers.h"

namespace kavrix {
namespace {

constexpr int kJpegQuality = 90;
const cv::Scalar kPaperWhite(255, 255, 255);
const cv::Scalar kDeskDark(30, 30, 30);
// The fallback used when no convincing bright area is found, as fractions of width and height,
// clockwise from the top left.
const CornerPairs kDefaultQuad{{0.06, 0.08}, {0.94, 0.08}, {0.94, 0.92}, {0.06, 0.92}};

// Blocks until the task ends; an exception raised in the worker comes out of this call, which the
// failure tests depend on.
PaperDetection detect(const std::string& cacheDir, const std::string& imagePath,
                      std::optional<std::vector<PaperCorner>> corners = std::nullopt) {
    return testing::waitFor(MobileOmrProcessor::detectPaper(cacheDir, std::move(corners), imagePath));
}

void expectCorners(const std::vector<PaperCorner>& actual, const CornerPairs& expected) {
    // Guards the indexing below. A failed ASSERT leaves only this helper, not the calling test.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i][0], 1e-9) << "corner " << i;
        EXPECT_NEAR(actual[i].y, expected[i][1], 1e-9) << "corner " << i;
    }
}

// ---- preview ----

struct PreviewCase {
    int width;
    int height;
    int previewWidth;
    int previewHeight;
};

class PreviewSize : public MobileReaderTest, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(PreviewSize, WideImagesShrinkToWidth1200WithRoundedHeight) {
    const PreviewCase& c = GetParam();
    const cv::Mat photo(c.height, c.width, CV_8UC3, kPaperWhite);
    const std::string path = writeBytes("photo.jpg", imaging::encodeJpeg(photo, kJpegQuality));
    const PaperDetection detection = detect(cacheDir(), path);
    EXPECT_EQ(detection.previewWidth, c.previewWidth);
    EXPECT_EQ(detection.previewHeight, c.previewHeight);
    EXPECT_EQ(readImage(detection.sourcePreviewPath).size(), cv::Size(c.previewWidth, c.previewHeight));
}

// Only the width triggers shrinking: 1200 x 1600 stays as it is although it is taller than 1200.
// In the last case 999 * 1200 / 1250 = 959.04 gives a height of 959.
INSTANTIATE_TEST_SUITE_P(Sizes, PreviewSize,
                         ::testing::Values(PreviewCase{4000, 3000, 1200, 900}, PreviewCase{1200, 1600, 1200, 1600},
                                           PreviewCase{2400, 1000, 1200, 500}, PreviewCase{1250, 999, 1200, 959}));

// Every source pixel is unique, so the preview shows exactly which column and row were sampled.
TEST(PreviewSampling, NearestNeighbourTakesFlooredSourceColumnAndRow) {
    constexpr int kWidth = 2500;
    constexpr int kHeight = 40;
    // Blue holds the low byte of the column, green its high byte and red the row. One byte would
    // not do, as columns run up to 2499.
    cv::Mat coded(kHeight, kWidth, CV_8UC3);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            coded.at<cv::Vec3b>(y, x) =
                cv::Vec3b(static_cast<uint8_t>(x & 0xFF), static_cast<uint8_t>(x >> 8), static_cast<uint8_t>(y));
    // The stage is called directly because the preview file is a JPEG, whose loss would blur the
    // coded values.
    const cv::Mat preview = MobileOmrProcessorStages::makePreview(coded);
    ASSERT_EQ(preview.size(), cv::Size(1200, 19));  // round(40 / 2500 * 1200) = round(19.2)
    // Integer division does the flooring: target column 599 maps to 1247.9 and takes source column
    // 1247. Rows are scaled by the rounded height 19, not by 19.2: target row 10 gives 400 / 19 =
    // 21.05 and so row 21, where 19.2 would give row 20.
    for (int j = 0; j < preview.rows; ++j)
        for (int i = 0; i < preview.cols; ++i)
            ASSERT_EQ(preview.at<cv::Vec3b>(j, i), coded.at<cv::Vec3b>(j * kHeight / 19, i * kWidth / 1200))
                << "target " << i << "," << j;
}

TEST_F(MobileReaderTest, ExifQuarterTurnGivesAnUprightPreview) {
    // Stored 1600 x 1000 with orientation 6: the upright top-left lies at the stored bottom-left.
    cv::Mat stored(1000, 1600, CV_8UC3, kPaperWhite);
    // Red fills the stored bottom-left quarter. A clockwise quarter turn moves a stored pixel (x,
    // y) to (999 - y, x), so the red ends up at x 0 to 499 and y 0 to 799.
    stored(cv::Rect(0, 500, 800, 500)).setTo(cv::Scalar(0, 0, 255));
    const std::vector<uint8_t> jpeg =
        imaging::testing::withExifOrientation(imaging::encodeJpeg(stored, kJpegQuality), 6, false);
    const PaperDetection detection = detect(cacheDir(), writeBytes("rotated.jpg", jpeg));

    // The turn has to come before the width limit. The upright width of 1000 needs no shrinking,
    // while the stored 1600 would have been reduced to 1200.
    EXPECT_EQ(detection.previewWidth, 1000);
    EXPECT_EQ(detection.previewHeight, 1600);
    const cv::Mat preview = readImage(detection.sourcePreviewPath);
    ASSERT_EQ(preview.size(), cv::Size(1000, 1600));
    // Both probes lie in the middle of an 500 x 800 quarter, away from blurred edges, and the
    // loose limits below allow for JPEG loss. Channel 2 is red and channel 0 is blue, so blue
    // tells white from red.
    const cv::Vec3b topLeft = preview.at<cv::Vec3b>(400, 250);
    const cv::Vec3b topRight = preview.at<cv::Vec3b>(400, 750);
    EXPECT_GT(topLeft[2], 200);
    EXPECT_LT(topLeft[0], 60);
    EXPECT_GT(topRight[0], 200);
}

// ---- corner estimation ----

struct EstimationCase {
    std::string name;
    cv::Size size;
    // An empty rectangle leaves the whole photo dark.
    cv::Rect paper;  // the bright area on a dark desk
    CornerPairs expected;
};

class CornerEstimation : public MobileReaderTest, public ::testing::WithParamInterface<EstimationCase> {};

TEST_P(CornerEstimation, BrightBoxBecomesTheQuad) {
    const EstimationCase& c = GetParam();
    cv::Mat photo(c.size, CV_8UC3, kDeskDark);
    photo(c.paper).setTo(kPaperWhite);
    // PNG keeps the edge between desk and paper sharp, so the outermost bright samples are exactly
    // predictable.
    const PaperDetection detection = detect(cacheDir(), writePng("photo.png", photo));
    EXPECT_EQ(detection.cornersSource, "auto");
    expectCorners(detection.corners, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, CornerEstimation,
    ::testing::Values(EstimationCase{"AllDarkGivesDefaultQuad", {800, 600}, {0, 0, 0, 0}, kDefaultQuad},
                      // step 15, bright samples x 15..1170, y 15..1575
                      EstimationCase{"AllWhite",
                                     {1200, 1600},
                                     {0, 0, 1200, 1600},
                                     {{0.02, 0.02}, {0.975, 0.02}, {0.975, 0.98}, {0.02, 0.98}}},
                      EstimationCase{"FifthWideStripGivesDefaultQuad", {1000, 800}, {400, 0, 200, 800}, kDefaultQuad},
                      // step 11: bright samples x 308..891, y 154..748
                      EstimationCase{"SheetOnDesk",
                                     {1200, 900},
                                     {300, 150, 601, 601},
                                     {{308.0 / 1200, 154.0 / 900},
                                      {891.0 / 1200, 154.0 / 900},
                                      {891.0 / 1200, 748.0 / 900},
                                      {308.0 / 1200, 748.0 / 900}}}),
    [](const auto& info) { return info.param.name; });

struct GivenCornersCase {
    size_t count;
    std::string expectedSource;
};

// An all-white 800 x 600 sheet: step 7, bright samples x 7..791, y 7..588.
const CornerPairs kWhite800x600Quad{{0.02, 0.02}, {0.98, 0.02}, {0.98, 0.98}, {0.02, 0.98}};

class GivenCorners : public MobileReaderTest, public ::testing::WithParamInterface<GivenCornersCase> {};

TEST_P(GivenCorners, OnlyExactlyFourCornersAreUsed) {
    // The test passes the first 3, 4 or all 5 of these points, so the count must not exceed 5.
    const std::vector<PaperCorner> quad{{0.1, 0.1}, {0.9, 0.12}, {0.88, 0.9}, {0.12, 0.88}, {0.5, 0.5}};
    const std::vector<PaperCorner> given(quad.begin(), quad.begin() + static_cast<std::ptrdiff_t>(GetParam().count));
    const PaperDetection detection =
        detect(cacheDir(), writePng("photo.png", cv::Mat(600, 800, CV_8UC3, kPaperWhite)), given);
    EXPECT_EQ(detection.cornersSource, GetParam().expectedSource);
    // Four given corners must come back exactly as passed. Any other count is no error: the
    // corners are ignored and estimated from the image.
    if (GetParam().expectedSource == "manual")
        EXPECT_EQ(detection.corners, given);
    else
        expectCorners(detection.corners, kWhite800x600Quad);
}

INSTANTIATE_TEST_SUITE_P(Counts, GivenCorners,
                         ::testing::Values(GivenCornersCase{3, "auto"}, GivenCornersCase{4, "manual"},
                                           GivenCornersCase{5, "auto"}));

// ---- cropping ----

TEST_F(MobileReaderTest, FlatImageIsTheCornersBoundingBox) {
    // Each corner supplies one side of the box: the fourth the left, the first the top, the second
    // the right and the third the bottom. The tilt is not straightened.
    const std::vector<PaperCorner> tilted{{0.25, 0.1}, {0.75, 0.2}, {0.7, 0.9}, {0.2, 0.8}};
    const PaperDetection detection =
        detect(cacheDir(), writePng("photo.png", cv::Mat(900, 1200, CV_8UC3, kPaperWhite)), tilted);
    // x 0.2..0.75 of 1200, y 0.1..0.9 of 900
    EXPECT_EQ(readImage(detection.flatImagePath).size(), cv::Size(660, 720));
}

TEST_F(MobileReaderTest, QuadNarrowerThanTenPixelsGivesTenPixelWideFlat) {
    // The quad spans 0.003 * 1200 = 3.6 pixels, below the minimum of ten. It starts at x 600,
    // which leaves room to widen; the height of 0.6 * 900 = 540 is unaffected.
    const std::vector<PaperCorner> narrow{{0.5, 0.2}, {0.503, 0.2}, {0.503, 0.8}, {0.5, 0.8}};
    const PaperDetection detection =
        detect(cacheDir(), writePng("photo.png", cv::Mat(900, 1200, CV_8UC3, kPaperWhite)), narrow);
    EXPECT_EQ(readImage(detection.flatImagePath).size(), cv::Size(10, 540));
}

// The fractions are exact in binary, so the products are true halves. The size is rounded from the
// span and not from the two rounded edges, which would give 50 - 13 = 37 instead of 38.
TEST(CropToCorners, HalvesRoundAwayFromZero) {
    cv::Mat image(100, 200, CV_8UC3, kPaperWhite);
    // Marks the expected origin of the crop. Rounding halves to even would start at 12 and put
    // this pixel at (1, 1).
    image.at<cv::Vec3b>(13, 13) = cv::Vec3b(0, 0, 255);
    // x0 = round(12.5) = 13, w = round(37.5) = 38; y0 = round(12.5) = 13, h = round(50.0) = 50
    const cv::Mat crop = MobileOmrProcessorStages::cropToCorners(
        image, {{0.0625, 0.125}, {0.25, 0.125}, {0.25, 0.625}, {0.0625, 0.625}});
    EXPECT_EQ(crop.size(), cv::Size(38, 50));
    EXPECT_EQ(crop.at<cv::Vec3b>(0, 0), cv::Vec3b(0, 0, 255));
}

TEST_F(MobileReaderTest, CornersAtTheRightBorderFailWithInvalidArgument) {
    // The left edge rounds to 1199 of 1200, leaving one column where the crop needs at least ten.
    const std::vector<PaperCorner> atBorder{{0.999, 0.1}, {0.999, 0.1}, {0.999, 0.9}, {0.999, 0.9}};
    const std::string path = writePng("photo.png", cv::Mat(900, 1200, CV_8UC3, kPaperWhite));
    EXPECT_THROW(detect(cacheDir(), path, atBorder), std::invalid_argument);
    // The same limit applies downwards: 895.5 rounds to row 896 of 900, and only four rows remain.
    const std::vector<PaperCorner> atBottom{{0.1, 0.995}, {0.9, 0.995}, {0.9, 0.999}, {0.1, 0.999}};
    EXPECT_THROW(detect(cacheDir(), path, atBottom), std::invalid_argument);
}

// ---- failures across the worker ----

TEST_F(MobileReaderTest, NonImageFailsWithTheTurkishScanExceptionAfterTheWorker) {
    // The file exists and can be read, so it is the decoding that fails. A missing file raises a
    // different exception, which the next test checks.
    const std::string path = writeBytes("notes.jpg", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
    try {
        detect(cacheDir(), path);
        FAIL() << "no failure";
    } catch (const SingleImageScanException& failure) {
        EXPECT_EQ(failure.message(), "Görsel çözümlenemedi");
    }
}

TEST_F(MobileReaderTest, MissingFileFailsWithTheFileSystemFailure) {
    EXPECT_THROW(detect(cacheDir(), (_root / "missing.jpg").string()), std::filesystem::filesystem_error);
}

// ---- cache files ----

TEST_F(MobileReaderTest, PreviewAndFlatShareOneTimestampAndNoProbeIsLeft) {
    const PaperDetection detection = detect(cacheDir(), writePng("photo.png", cv::Mat(600, 800, CV_8UC3, kPaperWhite)));
    const std::regex previewName(".*/mob_src_([0-9]+)\\.jpg");
    const std::regex flatName(".*/mob_flat_([0-9]+)\\.jpg");
    // The match results point into the path strings of the detection, so that object has to
    // outlive them.
    std::smatch preview;
    std::smatch flat;
    ASSERT_TRUE(std::regex_match(detection.sourcePreviewPath, preview, previewName)) << detection.sourcePreviewPath;
    ASSERT_TRUE(std::regex_match(detection.flatImagePath, flat, flatName)) << detection.flatImagePath;
    EXPECT_EQ(preview[1], flat[1]);
    EXPECT_EQ(std::filesystem::path(detection.sourcePreviewPath).parent_path(), std::filesystem::path(cacheDir()));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(cacheDir()) / ".kavrix_probe"));
}

TEST_F(MobileReaderTest, UnwritableCacheDirFallsBackBesideTheImage) {
    // A regular file in the place of a parent folder blocks creation even for a privileged user,
    // for whom removed write permission might not.
    const std::string blocker = writeBytes("a_file", {1});
    const std::string unwritable = blocker + "/cache";  // a folder cannot be made inside a file
    std::filesystem::create_directories(_root / "scans");
    const std::string image = (_root / "scans").string() + "/" + "photo.png";
    ASSERT_FALSE(imaging::writeFileBytes(image, imaging::encodePng(cv::Mat(600, 800, CV_8UC3, kPaperWhite))));

    const PaperDetection detection = detect(unwritable, image);
    const std::filesystem::path fallback = _root / "scans" / "kavrix_omr_cache";
    EXPECT_EQ(std::filesystem::path(detection.sourcePreviewPath).parent_path(), fallback);
    EXPECT_EQ(std::filesystem::path(detection.flatImagePath).parent_path(), fallback);
    EXPECT_TRUE(std::filesystem::exists(detection.flatImagePath));
}

TEST_F(MobileReaderTest, BareImageNameFallsBackToTheWorkingDirectory) {
    const std::string blocker = writeBytes("a_file", {1});
    const auto previous = std::filesystem::current_path();
    // The working directory belongs to the whole process, so it is put back right after the call,
    // before teardown deletes the folder it points to.
    std::filesystem::current_path(_root);
    const std::string dir = MobileOmrProcessorStages::resolveWritableDir(blocker + "/cache", "photo.png");
    std::filesystem::current_path(previous);
    // The result is relative to the directory that was current during the call, which is why the
    // next check looks for the folder under the scratch root.
    EXPECT_EQ(dir, "./kavrix_omr_cache");
    EXPECT_TRUE(std::filesystem::is_directory(_root / "kavrix_omr_cache"));
}

// Batch reading runs several readers at once on one cache directory: a probe another reader
// removed first must not send a reader to the folder beside the image.
TEST_F(MobileReaderTest, ReadersProbingTheCacheDirAtOnceAllKeepIt) {
    constexpr int kReaders = 8;
    constexpr int kProbesPerReader = 200;
    const std::string image = (_root / "scans" / "photo.png").string();
    // The threads only count deviations, and the count is checked once after the join.
    std::atomic<int> elsewhere = 0;
    std::vector<std::thread> readers;
    for (int reader = 0; reader < kReaders; ++reader) {
        // The cache folder does not exist yet, so the first calls also compete to create it. The
        // lambda captures locals by reference, and the joins below keep those alive until every
        // thread has ended.
        readers.emplace_back([&] {
            for (int probe = 0; probe < kProbesPerReader; ++probe)
                if (MobileOmrProcessorStages::resolveWritableDir(cacheDir(), image) != cacheDir()) ++elsewhere;
        });
    }
    for (std::thread& reader : readers) reader.join();
    EXPECT_EQ(elsewhere, 0);
    EXPECT_FALSE(std::filesystem::exists(_root / "scans" / "kavrix_omr_cache"));
}

}  // namespace
}  // namespace kavrix
