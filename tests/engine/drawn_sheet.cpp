/*
 * Draws filled-in answer sheets as grey images, so that tests know exactly which bubbles are
 * marked. geometryFor gives the form's layout in millimetres, drawSheet paints it with the given
 * SheetMarks, and photographed can then lay the result askew on a background. randomMarks supplies
 * repeatable answers, and the writers save an image for code that reads files. Positions stay in
 * millimetres until Canvas turns them into pixels.
 */
#include "drawn_sheet.h"

#include <omr_forms/form_bubbles.h>
#include <omr_forms/qr_payload.h>
#include <omr_imaging/file_bytes.h>
#include <omr_imaging/image_encoder.h>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <random>
#include <stdexcept>

namespace kavrix::engine::testing {
namespace {

// Grey levels from 0 (black) to 255 (white). An erased mark lies 60 below the paper and a pencil
// mark 185 below it, so the two stay clearly apart.
constexpr int paperGrey = 245;
constexpr int printGrey = 40;
constexpr int pencilGrey = 60;
constexpr int erasedGrey = 185;
constexpr double ringWidthMm = 0.25;
constexpr double markFill = 0.85;  // share of the bubble radius a pencil mark covers

// The drawing methods are const yet change the picture: a const cv::Mat still points at writable
// pixels.
struct Canvas {
    cv::Mat image;
    double pxPerMm;
    cv::Point px(forms::PointMm p) const { return {static_cast<int>(p.x * pxPerMm), static_cast<int>(p.y * pxPerMm)}; }
    // Never below one pixel: at 3 pixels per mm a 0.25 mm ring comes to 0.75, is cut to 0 and
    // raised to 1.
    int len(double mm) const { return std::max(1, static_cast<int>(mm * pxPerMm)); }
    void fillRect(const forms::RectMm& r, int grey) const {
        // OpenCV includes both corners, so adjoining rectangles share an edge and leave no gap
        // between QR modules.
        cv::rectangle(image, px({r.x, r.y}), px({r.right(), r.bottom()}), cv::Scalar(grey), cv::FILLED);
    }
    void bubble(const forms::Bubble& b) const {
        cv::circle(image, px(b.centre), len(b.radiusMm), cv::Scalar(printGrey), len(ringWidthMm), cv::LINE_AA);
    }
    void mark(const forms::Bubble& b, int grey) const {
        cv::circle(image, px(b.centre), len(b.radiusMm * markFill), cv::Scalar(grey), cv::FILLED, cv::LINE_AA);
    }
};

void drawQr(const Canvas& canvas, const forms::QrBlock& qr) {
    // With no margin and a requested size of 0, the matrix has one cell per module, so the box
    // width divided by the matrix width is the size of a module.
    const ZXing::BitMatrix matrix =
        ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode).setMargin(0).encode(qr.payload, 0, 0);
    const double module = qr.box.width / matrix.width();
    for (int y = 0; y < matrix.height(); ++y)
        for (int x = 0; x < matrix.width(); ++x)
            if (matrix.get(x, y)) canvas.fillRect({qr.box.x + x * module, qr.box.y + y * module, module, module}, 0);
}

void markIdentity(const Canvas& canvas, const forms::FormGeometry& g, forms::IdentityKind kind,
                  const std::string& value) {
    // A form without this block is left as it is, which lets drawSheet try each kind on any form.
    const forms::IdentityBlock* block = forms::findIdentityBlock(g, kind);
    if (!block) return;
    for (size_t i = 0; i < value.size() && i < block->positions.size(); ++i) {
        const auto symbol = std::find(block->symbols.begin(), block->symbols.end(), std::string(1, value[i]));
        // A character the block doesn't print leaves its position blank, and the characters after
        // it keep their places.
        if (symbol == block->symbols.end()) continue;
        // Elsewhere character i goes to position i; a booklet letter goes to position 0, where the
        // symbol's index picks the bubble.
        const size_t position = kind == forms::IdentityKind::booklet ? 0 : i;
        canvas.mark(block->positions[position][static_cast<size_t>(symbol - block->symbols.begin())], pencilGrey);
    }
}

}  // namespace

forms::FormGeometry geometryFor(forms::FormFamily family, int questions, int choices) {
    const auto result = forms::formGeometry({family, questions, choices, "test-form", forms::kCurrentLayoutVersion});
    if (!result.ok()) throw std::runtime_error("no geometry for the test form");
    return *result.geometry;
}

cv::Mat drawSheet(const forms::FormGeometry& g, const SheetMarks& marks, double dpi) {
    Canvas canvas{cv::Mat(static_cast<int>(g.paper.height * forms::pixelsPerMm(dpi)),
                          static_cast<int>(g.paper.width * forms::pixelsPerMm(dpi)), CV_8UC1, cv::Scalar(paperGrey)),
                  forms::pixelsPerMm(dpi)};
    // Print goes down first and pencil after it, so marks cover the rings beneath them.
    for (const auto& mark : g.timingMarks) canvas.fillRect(mark.rect, 0);
    for (const auto& fiducial : g.cornerFiducials) canvas.fillRect(fiducial, 0);
    if (marks.withQr) drawQr(canvas, g.qr);
    for (const forms::BubbleRef& ref : forms::allBubbles(g)) canvas.bubble(ref.bubble);
    const int choices = g.formSpec.choiceCount;
    for (const auto& block : g.answerBlocks)
        for (const auto& question : block.questions) {
            const size_t q = static_cast<size_t>(question.questionIndex);
            // Questions past the end of the list or without a choice stay blank, even when listed
            // as double or faint.
            if (q >= marks.choices.size() || !marks.choices[q]) continue;
            // Used as an index without a check, so it must be below the form's choice count.
            const int pick = *marks.choices[q];
            canvas.mark(question.choices[static_cast<size_t>(pick)], pencilGrey);
            // The next choice, wrapping round: with five choices, a pick of 4 gives 0.
            const int other = (pick + 1) % choices;
            auto has = [&](const std::vector<int>& list) {
                return std::count(list.begin(), list.end(), question.questionIndex) > 0;
            };
            if (has(marks.doubleQuestions)) canvas.mark(question.choices[static_cast<size_t>(other)], pencilGrey);
            // Drawn last on the same bubble as the double mark, so a question in both lists ends
            // up faint.
            if (has(marks.faintQuestions)) canvas.mark(question.choices[static_cast<size_t>(other)], erasedGrey);
        }
    markIdentity(canvas, g, forms::IdentityKind::studentNumber, marks.studentNumber);
    markIdentity(canvas, g, forms::IdentityKind::tcKimlikNo, marks.tcKimlikNo);
    markIdentity(canvas, g, forms::IdentityKind::booklet, marks.booklet);
    return canvas.image;
}

// The skew is a share of the sheet's width, and 0 adds only the border. A 1000 by 1400 sheet with
// skew 0.02 has s = 20, and its first corner lands at (170, 210) on a canvas of about 1300 by
// 1820.
cv::Mat photographed(const cv::Mat& sheet, double skew, int backgroundGrey) {
    constexpr double border = 0.15;  // background around the sheet, share of its size
    const cv::Size size(static_cast<int>(sheet.cols * (1 + 2 * border)),
                        static_cast<int>(sheet.rows * (1 + 2 * border)));
    const float w = static_cast<float>(sheet.cols), h = static_cast<float>(sheet.rows);
    const float bx = static_cast<float>(sheet.cols * border), by = static_cast<float>(sheet.rows * border);
    const float s = static_cast<float>(skew * sheet.cols);
    // Both lists run in the same corner order, since the transform pairs them by index.
    const cv::Point2f from[] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    const cv::Point2f to[] = {
        {bx + s, by}, {bx + w - s * 0.5f, by + s}, {bx + w, by + h - s * 0.3f}, {bx - s * 0.2f, by + h}};
    cv::Mat out;
    cv::warpPerspective(sheet, out, cv::getPerspectiveTransform(from, to), size, cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                        cv::Scalar(backgroundGrey));
    return out;
}

// Takes remainders of the raw generator, whose sequence the C++ standard fixes, so a seed gives
// the same marks with every library. The choice count must not be 0, as it is a divisor.
SheetMarks randomMarks(int questions, int choices, unsigned seed) {
    std::mt19937 random(seed);
    SheetMarks marks;
    constexpr int blankOneIn = 8;
    for (int q = 0; q < questions; ++q) {
        if (static_cast<int>(random() % blankOneIn) == 0)
            marks.choices.push_back(std::nullopt);
        else
            marks.choices.push_back(static_cast<int>(random() % static_cast<unsigned>(choices)));
    }
    // The identity is the same for every seed; only the answers vary.
    marks.studentNumber = "2024001234";
    marks.tcKimlikNo = "10000000146";
    marks.booklet = "B";
    return marks;
}

void writePng(const std::string& path, const cv::Mat& image) {
    // The result tests true when writing fails, hence the throw.
    if (imaging::writeFileBytes(path, imaging::encodePng(image))) throw std::runtime_error("cannot write " + path);
}

void writeJpeg(const std::string& path, const cv::Mat& image, int quality) {
    if (imaging::writeFileBytes(path, imaging::encodeJpeg(image, quality)))
        throw std::runtime_error("cannot write " + path);
}

}  // namespace kavrix::engine::testing
