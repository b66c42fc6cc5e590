/*
 * Makes one filled-in form image and its truth from a design and a request. The form is laid out,
 * drawn clean, filled in, marked and put through a simulated capture, and hard captures may then
 * be turned; encoding, naming and truth come last because they read the finished capture. One
 * random generator runs through these steps, so their order decides what a given seed yields.
 */
#include "foreign_forms/foreign_sheet.h"

#include <opencv2/core.hpp>

#include "corpus_maker/mark_painter.h"
#include "corpus_maker/sheet_file.h"
#include "foreign_forms/foreign_truth.h"
#include "foreign_forms/form_drawing.h"

namespace kavrix::foreign {

namespace {

constexpr int kIndexDigits = 4;
constexpr uint64_t kLow32 = 0xFFFFFFFFu;
// Hard captures: some pages lie upside down or sideways on the scanner or before the camera,
// and nothing in the file says so.
constexpr double kHalfTurnShare = 0.1;
constexpr double kQuarterTurnShare = 0.05;  // each way

// Name, both halves of the 64-bit seed and index feed the sequence, so one sheet can be made again
// without making those before it. Changing the words or their order changes the sheets that a seed
// gives.
std::mt19937 sheetRandom(const std::string& design, uint64_t seed, int index) {
    std::vector<uint32_t> words{static_cast<uint32_t>(seed & kLow32), static_cast<uint32_t>(seed >> 32),
                                static_cast<uint32_t>(index)};
    // Through uint8_t, since a plain char may be signed and a non-ASCII byte would then widen to a
    // different word on another platform.
    for (char c : design) words.push_back(static_cast<uint8_t>(c));
    std::seed_seq sequence(words.begin(), words.end());
    return std::mt19937(sequence);
}

std::string imageName(const FormDesign& design, const SheetRequest& request, bool png) {
    std::string number = std::to_string(request.index);
    number.insert(0, static_cast<std::size_t>(std::max(0, kIndexDigits - static_cast<int>(number.size()))), '0');
    return design.name + "-" + std::string(corpus::conditionWord(request.condition)) + "-" +
           std::to_string(request.seed) + "-" + number + (png ? ".png" : ".jpg");
}

// The index drawn, 0 to 3, counts clockwise quarter turns, with shares 0.8, 0.05, 0.1 and 0.05.
int randomTurn(std::mt19937& random) {
    const double shares[] = {1.0 - kHalfTurnShare - 2.0 * kQuarterTurnShare, kQuarterTurnShare, kHalfTurnShare,
                             kQuarterTurnShare};
    return 90 * std::discrete_distribution<int>(std::begin(shares), std::end(shares))(random);
}

// The image turned clockwise; the corners keep naming the paper's own corners.
void turnClockwise(corpus::Capture& capture, int degrees) {
    // Read before the rotation, since the maps need the old size: at 200 by 100, a clockwise
    // quarter turn takes corner (0, 0) to (100, 0).
    const double w = capture.image.cols;
    const double h = capture.image.rows;
    const auto turn = [&](cv::RotateFlags flag, auto map) {
        cv::rotate(capture.image, capture.image, flag);
        for (cv::Point2d& p : capture.paperCorners) p = map(p);
    };
    if (degrees == 90) turn(cv::ROTATE_90_CLOCKWISE, [&](cv::Point2d p) { return cv::Point2d(h - p.y, p.x); });
    if (degrees == 180) turn(cv::ROTATE_180, [&](cv::Point2d p) { return cv::Point2d(w - p.x, h - p.y); });
    if (degrees == 270) turn(cv::ROTATE_90_COUNTERCLOCKWISE, [&](cv::Point2d p) { return cv::Point2d(p.y, w - p.x); });
}

}  // namespace

std::optional<ForeignSheet> makeForeignSheet(const FormDesign& design, const SheetRequest& request) {
    LayoutResult laidOut = layOut(design);
    if (!laidOut.layout) return std::nullopt;
    std::mt19937 random = sheetRandom(design.name, request.seed, request.index);

    ForeignSheet sheet;
    sheet.design = design;
    sheet.layout = std::move(*laidOut.layout);
    sheet.cleanForm = drawForm(design, sheet.layout, kDrawDpi);
    // A count is drawn even when one is asked for, as value_or evaluates its argument first; the
    // generator thus reaches fillIn in the same state either way.
    const int asked = request.askedQuestions.value_or(
        std::uniform_int_distribution<int>(design.minAskedQuestions, design.maxAskedQuestions)(random));
    sheet.content = fillIn(sheet.layout, asked, request.marks, random);
    // A clone, as cv::Mat copies share pixels and the marks would show on cleanForm too.
    sheet.markedSheet = sheet.cleanForm.clone();
    corpus::paintMarks(sheet.markedSheet, kDrawDpi, sheet.content.marks, random);
    sheet.capture = corpus::simulateCapture(sheet.markedSheet, kDrawDpi, request.condition, random);
    if (request.condition == corpus::CaptureCondition::hard) {
        sheet.turnedDegrees = randomTurn(random);
        turnClockwise(sheet.capture, sheet.turnedDegrees);
    }
    sheet.fileBytes = corpus::encodeCapture(sheet.capture);
    sheet.imageFile = imageName(design, request, sheet.capture.png);
    sheet.truth = foreignTruth(sheet, request);
    return sheet;
}

}  // namespace kavrix::foreign
