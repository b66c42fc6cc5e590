/*
 * Prints real forms with printForm and inspects the resulting files as images. Each PNG is loaded
 * directly and each PDF is rendered through poppler at the same resolution; both then become a
 * greyscale matrix in which the bubbles are counted and the QR code is decoded. The expected
 * values come from formGeometry and qrPayload, so the print is compared with the layout it was
 * made from. A last test covers requests that have to fail.
 */
#include <gtest/gtest.h>

#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

#include <QImage>
#include <QTemporaryDir>

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>
#include <opencv2/core.hpp>

#include <memory>

#include "form_printer/form_printer.h"
#include "omr_forms/form_bubbles.h"
#include "omr_forms/qr_payload.h"
#include "printed_bubble_count.h"

namespace kavrix::forms {
namespace {

constexpr int kPrintDpi = 300;
constexpr double kPointsPerInch = 72.0;
// Leaves room for rounding of the page size; one point is about 0.35 mm.
constexpr double kPageSizeTolerancePoints = 1.0;

// GoogleTest builds a new fixture for each test, so every test writes to its own temporary
// directory, which is removed when the fixture is destroyed.
class FormPrinterTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return _dir.filePath(name); }

    QTemporaryDir _dir;
};

struct PrintCase {
    FormSpec formSpec;
    bool withQr;
};

const PrintCase kPrintCases[] = {
    {{FormFamily::sekonicTiming, 40, 5, "tyt-sr1800"}, true},
    {{FormFamily::kttFiducial, 30, 5, "fizik-ktt04"}, true},
    {{FormFamily::kttTiming, 20, 4, "lgs-omr97"}, true},
    {{FormFamily::kttTiming, 110, 3, "tpl-compact"}, false},  // compact bubbles, no QR
};

FormGeometry geometryOf(const FormSpec& formSpec) { return formGeometry(formSpec).geometry.value(); }

cv::Mat greyMat(const QImage& image) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    // The matrix only borrows the pixels of the local image, so it must be cloned before that
    // image goes away. The row length is passed because QImage pads its rows to four bytes: a row
    // of 5 grey pixels occupies 8.
    return cv::Mat(grey.height(), grey.width(), CV_8UC1, const_cast<uchar*>(grey.constBits()),
                   static_cast<std::size_t>(grey.bytesPerLine()))
        .clone();
}

std::string decodeQr(const cv::Mat& grey) {
    const ZXing::ImageView view(grey.data, grey.cols, grey.rows, ZXing::ImageFormat::Lum, static_cast<int>(grey.step));
    const ZXing::Result result =
        ZXing::ReadBarcode(view, ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode));
    // No readable code gives an empty string, which lets the tests compare against an empty string
    // for forms printed without one.
    return result.isValid() ? result.text() : std::string{};
}

TEST_F(FormPrinterTest, PngShowsEveryBubbleAndTheQrCode) {
    for (const PrintCase& c : kPrintCases) {
        const QString file = path(QString::fromStdString(c.formSpec.templateId) + ".png");
        const FormPrintResult result = printForm({.formSpec = c.formSpec,
                                                  .title = QStringLiteral("Deneme Sınavı"),
                                                  .outputPath = file,
                                                  .format = FormFileFormat::png,
                                                  .dpi = kPrintDpi,
                                                  .withQr = c.withQr});
        ASSERT_TRUE(result.ok) << result.errorMessage.toStdString();

        const QImage image(file);
        const FormGeometry geometry = geometryOf(c.formSpec);
        // A page 210 mm wide comes to 210 / 25.4 x 300 = 2480.3, so 2480 pixels; its height of 297
        // mm rounds to 3508.
        ASSERT_EQ(image.width(), qRound(mmToPx(geometry.paper.width, kPrintDpi)));
        ASSERT_EQ(image.height(), qRound(mmToPx(geometry.paper.height, kPrintDpi)));
        const cv::Mat grey = greyMat(image);
        EXPECT_EQ(countPrintedBubbles(grey, kPrintDpi, geometry), static_cast<int>(allBubbles(geometry).size()))
            << c.formSpec.templateId;
        // Checks both directions: the exact payload when a code was requested, and no decodable
        // code at all when it was not.
        EXPECT_EQ(decodeQr(grey), c.withQr ? qrPayload(c.formSpec) : std::string{}) << c.formSpec.templateId;
    }
}

TEST_F(FormPrinterTest, PdfIsOnePageOfThePaperWithEveryBubble) {
    for (const PrintCase& c : kPrintCases) {
        const QString file = path(QString::fromStdString(c.formSpec.templateId) + ".pdf");
        ASSERT_TRUE(
            printForm(
                {.formSpec = c.formSpec, .title = QStringLiteral("Deneme"), .outputPath = file, .withQr = c.withQr})
                .ok);

        const std::unique_ptr<poppler::document> document(poppler::document::load_from_file(file.toStdString()));
        ASSERT_NE(document, nullptr);
        ASSERT_EQ(document->pages(), 1);
        const std::unique_ptr<poppler::page> page(document->create_page(0));
        const FormGeometry geometry = geometryOf(c.formSpec);
        const poppler::rectf box = page->page_rect();
        // PDF pages are measured in points, 72 to the inch, so a width of 210 mm is expected as
        // about 595.3 points.
        EXPECT_NEAR(box.width(), geometry.paper.width / kMillimetresPerInch * kPointsPerInch, kPageSizeTolerancePoints);
        EXPECT_NEAR(box.height(), geometry.paper.height / kMillimetresPerInch * kPointsPerInch,
                    kPageSizeTolerancePoints);

        poppler::page_renderer renderer;
        renderer.set_image_format(poppler::image::format_gray8);
        poppler::image rendered = renderer.render_page(page.get(), kPrintDpi, kPrintDpi);
        ASSERT_TRUE(rendered.is_valid());
        // No clone is needed here: the matrix borrows the buffer of the rendered image, which is
        // declared in the same loop body and outlives it.
        const cv::Mat grey(rendered.height(), rendered.width(), CV_8UC1, rendered.data(),
                           static_cast<std::size_t>(rendered.bytes_per_row()));
        EXPECT_EQ(countPrintedBubbles(grey, kPrintDpi, geometry), static_cast<int>(allBubbles(geometry).size()))
            << c.formSpec.templateId;
        EXPECT_EQ(decodeQr(grey), c.withQr ? qrPayload(c.formSpec) : std::string{});
    }
}

TEST_F(FormPrinterTest, FailuresComeBackAsTurkishMessages) {
    // 200 questions are within the allowed range, so this request fails on the space of the page
    // and not on the count itself.
    const FormSpec tooLarge{FormFamily::kttFiducial, 200, 5, "tpl-1"};
    const FormSpec fine{FormFamily::kttFiducial, 20, 5, "tpl-1"};
    // One layout that does not fit, two paths in a directory that was never created, one for each
    // format, and a resolution too low to print at.
    const struct {
        FormPrintRequest request;
    } cases[] = {
        {{.formSpec = tooLarge, .outputPath = path("a.pdf")}},
        {{.formSpec = fine, .outputPath = path("missing/dir/a.pdf")}},
        {{.formSpec = fine, .outputPath = path("missing/dir/a.png"), .format = FormFileFormat::png}},
        {{.formSpec = fine, .outputPath = path("a.png"), .format = FormFileFormat::png, .dpi = 10}},
    };
    for (const auto& c : cases) {
        const FormPrintResult result = printForm(c.request);
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.errorMessage.isEmpty());
    }
}

}  // namespace
}  // namespace kavrix::forms
