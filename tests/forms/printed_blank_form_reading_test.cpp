// Our own blank forms, printed as the operator prints them and read back through the engine
// executable: nothing is marked, so no question and no identity column may be flagged either.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>
#include <opencv2/core.hpp>

#include <memory>
#include <string>

#include "drawn_sheet.h"
#include "engine_process.h"
#include "form_printer/form_printer.h"

namespace kavrix::forms {
namespace {

enum class Output { png, pdfRasterised };

struct BlankPrintCase {
    FormSpec formSpec;
    Output output;
    int dpi;
};

// The resolutions a scanner or a PDF rasteriser reads our forms at. At 300 dpi a printed letter's
// strokes are finer than the pixels the engine draws the sheet on, and were hit or missed from
// one bubble to the next.
const BlankPrintCase kCases[] = {
    {{FormFamily::sekonicTiming, 40, 5, "tyt-sr1800"}, Output::png, 200},
    {{FormFamily::sekonicTiming, 40, 5, "tyt-sr1800"}, Output::png, 300},
    {{FormFamily::sekonicTiming, 40, 5, "tyt-sr1800"}, Output::pdfRasterised, 200},
    {{FormFamily::kttFiducial, 30, 5, "fizik-ktt04"}, Output::png, 200},
    {{FormFamily::kttFiducial, 30, 5, "fizik-ktt04"}, Output::pdfRasterised, 150},
    {{FormFamily::kttFiducial, 30, 5, "fizik-ktt04"}, Output::pdfRasterised, 300},
    {{FormFamily::kttTiming, 20, 4, "lgs-omr97"}, Output::png, 300},
};

cv::Mat rasterisedPdf(const std::string& pdf, int dpi) {
    const std::unique_ptr<poppler::document> document(poppler::document::load_from_file(pdf));
    if (!document || document->pages() < 1) return {};
    const std::unique_ptr<poppler::page> page(document->create_page(0));
    poppler::page_renderer renderer;
    renderer.set_image_format(poppler::image::format_gray8);
    poppler::image rendered = renderer.render_page(page.get(), dpi, dpi);
    if (!rendered.is_valid()) return {};
    return cv::Mat(rendered.height(), rendered.width(), CV_8UC1, rendered.data(),
                   static_cast<std::size_t>(rendered.bytes_per_row()))
        .clone();
}

// The printed sheet as an image file, or an empty string when it could not be made.
std::string printedSheet(const BlankPrintCase& c, const QTemporaryDir& dir) {
    const std::string name = c.formSpec.templateId + "-" + std::to_string(c.dpi);
    const std::string png = dir.filePath(QString::fromStdString(name + ".png")).toStdString();
    if (c.output == Output::png) {
        const FormPrintResult printed = printForm({.formSpec = c.formSpec,
                                                   .outputPath = QString::fromStdString(png),
                                                   .format = FormFileFormat::png,
                                                   .dpi = c.dpi});
        return printed.ok ? png : std::string{};
    }
    const std::string pdf = dir.filePath(QString::fromStdString(name + ".pdf")).toStdString();
    if (!printForm({.formSpec = c.formSpec, .outputPath = QString::fromStdString(pdf)}).ok) return {};
    const cv::Mat grey = rasterisedPdf(pdf, c.dpi);
    if (grey.empty()) return {};
    engine::testing::writePng(png, grey);
    return png;
}

TEST(PrintedBlankForm, readsBackWithNothingMarkedAndNothingFlagged) {
    for (const BlankPrintCase& c : kCases) {
        SCOPED_TRACE(c.formSpec.templateId + (c.output == Output::png ? " png " : " pdf ") + std::to_string(c.dpi));
        const QTemporaryDir dir;
        const std::string sheet = printedSheet(c, dir);
        ASSERT_FALSE(sheet.empty());

        const engine::testing::ProcessRun run = engine::testing::runProcess(
            engine::testing::enginePath(), {"--input", sheet, "--out-dir", dir.path().toStdString()});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto answer = run.answer();
        EXPECT_EQ(answer["qrCode"].get<std::string>().empty(), false);
        ASSERT_EQ(answer["detectedChoices"].size(), static_cast<size_t>(c.formSpec.questionCount));
        for (const auto& choice : answer["detectedChoices"]) EXPECT_TRUE(choice.is_null()) << choice.dump();
        EXPECT_TRUE(answer["suspects"].empty()) << answer["suspects"].dump();
        // Every identity grid prints another symbol in each row, some with more ink than others.
        ASSERT_FALSE(answer["detectedFields"].empty());
        for (const auto& field : answer["detectedFields"]) {
            EXPECT_EQ(field["value"], "") << field.dump();
            EXPECT_TRUE(field.value("suspectColumns", nlohmann::json::array()).empty()) << field.dump();
        }
    }
}

}  // namespace
}  // namespace kavrix::forms
