/*
 * Checks that the sheets SheetMaker makes agree with the truth JSON they carry. A sheet is decoded
 * from its file bytes, as a reader would get it, and the truth's paper corners give a homography
 * from millimetres on the paper to pixels in the image. Through it the tests find the bubbles,
 * measure their darkness and compare the darkest with the intended choice. The QR code, EXIF
 * rotation and the ranges of the capture settings are checked on the same kind of sheets.
 */
#include <gtest/gtest.h>

#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <vector>

#include "bubble_darkness.h"
#include "corpus_maker/corpus_maker.h"
#include "form_printer/builtin_form_templates.h"
#include "omr_forms/form_bubbles.h"
#include "omr_imaging/image_decoder.h"

namespace kavrix::corpus {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kSheetsPerCondition = 2;
// Bounds the search for a rotated photo, so a maker that never rotates ends in a failure and not
// in an endless loop.
constexpr int kSheetsSearchedForExif = 12;
// Sampling inside the bubble keeps a blurred outline out of the measure.
constexpr double kSampledRadiusShare = 0.6;

class CaptureTruthTest : public ::testing::Test {};

// Where the truth's corners put a point of the paper (millimetres) in the image.
cv::Mat paperToImage(const forms::FormGeometry& geometry, const Json& corners) {
    // getPerspectiveTransform pairs points by position and wants exactly four on each side in
    // single precision. paperCorners() and the truth must therefore list the corners in the same
    // order.
    std::vector<cv::Point2f> paper;
    for (const forms::PointMm& p : forms::paperCorners(geometry))
        paper.emplace_back(static_cast<float>(p.x), static_cast<float>(p.y));
    std::vector<cv::Point2f> image;
    for (const Json& corner : corners) image.emplace_back(corner[0].get<float>(), corner[1].get<float>());
    return cv::getPerspectiveTransform(paper, image);
}

cv::Point2d mapPoint(const cv::Mat& homography, forms::PointMm p) {
    std::vector<cv::Point2d> in{{p.x, p.y}}, out;
    cv::perspectiveTransform(in, out, homography);
    return out.front() - cv::Point2d(0.5, 0.5);  // pixel edges to pixel centres
}

// EXPECT, because ASSERT can't be used in a function that returns a value. A failed decode is
// recorded and the caller still gets an image, which may be empty.
cv::Mat decodeFile(const SyntheticSheet& sheet) {
    const imaging::DecodeResult decoded = imaging::decode(sheet.fileBytes);
    EXPECT_TRUE(decoded.ok()) << decoded.reason();
    return decoded.image;
}

// In the decoded file, the truth's corners lead to the intended bubbles: for every question
// read as one choice (not erased, where a trace competes), that choice is the darkest.
void expectCornersLeadToTheMarks(const SyntheticSheet& sheet, const forms::FormGeometry& geometry) {
    const cv::Mat image = decodeFile(sheet);
    ASSERT_FALSE(image.empty());
    // The truth's corners are pixels of an image of this size; with another size the bubbles would
    // be sought in the wrong places.
    EXPECT_EQ(image.cols, sheet.truth["capture"]["imageSize"][0]);
    EXPECT_EQ(image.rows, sheet.truth["capture"]["imageSize"][1]);
    const cv::Mat homography = paperToImage(geometry, sheet.truth["paperCorners"]);
    const Json& faint = sheet.truth["faintQuestions"];
    for (const forms::AnswerBlock& block : geometry.answerBlocks) {
        for (const forms::AnswerQuestion& question : block.questions) {
            // The place of the intended choice among question.choices, counted from 0, or null
            // when there is no single one.
            const Json& intended = sheet.truth["choices"][static_cast<std::size_t>(question.questionIndex)];
            if (intended.is_null() ||
                std::find(faint.begin(), faint.end(), Json(question.questionIndex)) != faint.end())
                continue;
            std::vector<double> darkness;
            for (const forms::Bubble& bubble : question.choices) {
                const cv::Point2d centre = mapPoint(homography, bubble.centre);
                // Perspective makes the scale differ across the sheet, so the radius is measured
                // at each bubble by mapping a point on its rim. If the two points land 10 pixels
                // apart, the disc sampled has a radius of 6.
                const cv::Point2d edge = mapPoint(homography, {bubble.centre.x + bubble.radiusMm, bubble.centre.y});
                darkness.push_back(discDarkness(image, centre, cv::norm(edge - centre) * kSampledRadiusShare));
            }
            // An index into question.choices: darkness of 40, 190 and 35 gives 1.
            const auto darkest = std::max_element(darkness.begin(), darkness.end()) - darkness.begin();
            EXPECT_EQ(darkest, intended.get<int>())
                << "question " << question.questionIndex << " of " << sheet.imageFile;
        }
    }
}

TEST_F(CaptureTruthTest, TruthCornersLeadToTheMarksInEveryCondition) {
    for (const forms::BuiltinFormTemplate& form : forms::builtinFormTemplates()) {
        const auto maker = SheetMaker::create(form.formSpec, form.title.toStdString(), true);
        ASSERT_TRUE(maker.has_value());
        for (CaptureCondition condition : {CaptureCondition::scan, CaptureCondition::photo, CaptureCondition::hard}) {
            for (int index = 0; index < kSheetsPerCondition; ++index) {
                expectCornersLeadToTheMarks(maker->make(21, index, condition), maker->geometry());
            }
        }
    }
}

std::string decodeQr(const cv::Mat& image) {
    cv::Mat grey = image;
    if (image.channels() == 3) cv::cvtColor(image, grey, cv::COLOR_BGR2GRAY);
    // The view only points into grey, which has to outlive it. The step is passed because rows may
    // be padded or belong to a larger image.
    const ZXing::ImageView view(grey.data, grey.cols, grey.rows, ZXing::ImageFormat::Lum, static_cast<int>(grey.step));
    const ZXing::Result result =
        ZXing::ReadBarcode(view, ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode));
    // An unreadable code gives an empty string, which then fails the comparison with the payload.
    return result.isValid() ? result.text() : std::string{};
}

TEST_F(CaptureTruthTest, ScansAndPhotosCarryTheQrCodeOfTheTruth) {
    for (const forms::BuiltinFormTemplate& form : forms::builtinFormTemplates()) {
        const auto maker = SheetMaker::create(form.formSpec, form.title.toStdString(), true);
        ASSERT_TRUE(maker.has_value());
        // hard is left out: nothing is demanded here of the QR code under that condition.
        for (CaptureCondition condition : {CaptureCondition::scan, CaptureCondition::photo}) {
            const SyntheticSheet sheet = maker->make(31, 0, condition);
            EXPECT_EQ(decodeQr(decodeFile(sheet)), sheet.truth["qrPayload"].get<std::string>()) << sheet.imageFile;
        }
    }
}

TEST_F(CaptureTruthTest, ExifRotatedPhotosDecodeUprightWithTheTruthCorners) {
    const forms::BuiltinFormTemplate& form = forms::builtinFormTemplates()[1];
    const auto maker = SheetMaker::create(form.formSpec, form.title.toStdString(), true);
    ASSERT_TRUE(maker.has_value());
    int rotated = 0;
    for (int index = 0; index < kSheetsSearchedForExif && rotated == 0; ++index) {
        const SyntheticSheet sheet = maker->make(8, index, CaptureCondition::photo);
        // Orientation 1 means that the pixels are stored upright, so such a photo would prove
        // nothing about rotation.
        if (sheet.capture.exifOrientation == 1) continue;
        ++rotated;
        EXPECT_EQ(sheet.truth["capture"]["exifOrientation"], sheet.capture.exifOrientation);
        // Size and corners in the truth describe the upright picture, so this passes only if
        // decoding applies the EXIF rotation.
        expectCornersLeadToTheMarks(sheet, maker->geometry());
    }
    // Without this the test would pass when no photo was rotated and nothing had been checked.
    EXPECT_GT(rotated, 0);
}

TEST_F(CaptureTruthTest, CapturesStayWithinTheirConditionsRanges) {
    const forms::BuiltinFormTemplate& form = forms::builtinFormTemplates()[2];
    const auto maker = SheetMaker::create(form.formSpec, form.title.toStdString(), true);
    ASSERT_TRUE(maker.has_value());
    for (int index = 0; index < kSheetsPerCondition; ++index) {
        const Capture scan = maker->make(4, index, CaptureCondition::scan).capture;
        EXPECT_EQ(scan.kind, CaptureKind::scan);
        EXPECT_TRUE(scan.dpi == 300.0 || scan.dpi == 200.0);
        EXPECT_EQ(scan.exifOrientation, 1);
        const Capture photo = maker->make(4, index, CaptureCondition::photo).capture;
        EXPECT_EQ(photo.kind, CaptureKind::photo);
        // 4000 x 3000 pixels give 12.0 here; the limits leave 0.01 on either side of 8 and 12.
        const double megapixels = photo.image.total() / 1e6;
        EXPECT_GE(megapixels, 7.99);
        EXPECT_LE(megapixels, 12.01);
        EXPECT_GE(photo.jpegQuality, 70);
        EXPECT_LE(photo.jpegQuality, 90);
    }
}

}  // namespace
}  // namespace kavrix::corpus
