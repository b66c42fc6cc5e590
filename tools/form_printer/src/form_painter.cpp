/*
 * Paints a form whose layout is already decided, turning millimetres into device pixels on the
 * way. MmPainter does the scaling and sets the font, pen or brush each drawing needs, so the
 * painting steps do not depend on state left by one another. Registration marks come first, then
 * the QR symbol, the header, the identity blocks and the answers. Type sizes are the exception to
 * the scaling, since they are in points and follow the resolution of the device.
 */
#include "form_printer/form_painter.h"

#include <QFont>
#include <QPen>

#include "form_printer/qr_matrix.h"

namespace kavrix::forms {

namespace {

const QString kFontFamily = QStringLiteral("Noto Sans");
const QString kInstructions = QStringLiteral(
    "Yalnızca yumuşak kurşun kalem kullanınız. Her soru için bir yuvarlağı tamamen doldurunuz; "
    "değiştirmek istediğiniz işareti iz kalmayacak biçimde siliniz. Formu katlamayınız, "
    "işaretleme alanları dışına yazı yazmayınız.");

// Type sizes in points.
constexpr double kTitlePoints = 11.0;
constexpr double kInstructionsPoints = 6.5;
constexpr double kLabelPoints = 7.0;
constexpr double kNumberPoints = 6.5;
constexpr double kSymbolPoints = 4.5;

// Bubble outlines are dark enough to read back, symbols inside them light enough to vanish
// under a darkness threshold, as on printed optical forms.
constexpr double kOutlineWidthMm = 0.25;
const QColor kInk{Qt::black};
const QColor kOutline{64, 64, 64};
const QColor kSymbolInk{160, 160, 160};

// Borrows the painter, which must be active and must outlive it. Callers pass millimetres measured
// from the top left of the page.
class MmPainter {
public:
    MmPainter(QPainter& painter, double pixelsPerMm) : _painter(painter), _scale(pixelsPerMm) {}

    QRectF rect(const RectMm& r) const { return {r.x * _scale, r.y * _scale, r.width * _scale, r.height * _scale}; }
    QPointF point(const PointMm& p) const { return {p.x * _scale, p.y * _scale}; }
    double length(double mm) const { return mm * _scale; }

    void fill(const RectMm& r) { _painter.fillRect(rect(r), kInk); }

    void text(const RectMm& box, const QString& text, double points, int flags, const QColor& colour = kInk,
              bool bold = false) {
        QFont font(kFontFamily);
        // Points are not multiplied by the scale, because Qt converts them through the device's
        // DPI. A title of 11 points is about 3.9 mm high at any resolution, as long as that DPI
        // agrees with the scale.
        font.setPointSizeF(points);
        font.setBold(bold);
        _painter.setFont(font);
        _painter.setPen(colour);
        _painter.drawText(rect(box), flags, text);
    }

    void circle(const Bubble& bubble) {
        // The pen is centred on the circle, so half of its 0.25 mm width falls outside the
        // bubble's radius.
        _painter.setPen(QPen(kOutline, length(kOutlineWidthMm)));
        // Without this a brush set earlier on the painter would fill the bubble and make it look
        // marked.
        _painter.setBrush(Qt::NoBrush);
        const double r = length(bubble.radiusMm);
        _painter.drawEllipse(point(bubble.centre), r, r);
    }

private:
    QPainter& _painter;
    double _scale;
};

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void paintRegistration(MmPainter& page, const FormGeometry& geometry) {
    for (const TimingMark& mark : geometry.timingMarks) page.fill(mark.rect);
    for (const RectMm& square : geometry.cornerFiducials) page.fill(square);
}

void paintQr(MmPainter& page, const QrBlock& qr) {
    const QrMatrix matrix = encodeQr(qr.payload);
    // Text that cannot be encoded leaves the box blank while the rest of the form still prints.
    // The return also keeps the size of zero out of the division below.
    if (matrix.size == 0) return;
    // Modules are square and sized from the box width alone: 25 modules in a 20 mm box are 0.8 mm
    // each. The symbol runs to the edge of the box, so the quiet zone has to come from the space
    // around it.
    const double module = qr.box.width / matrix.size;
    for (int y = 0; y < matrix.size; ++y) {
        for (int x = 0; x < matrix.size; ++x) {
            // Each position is worked out from the box corner, so rounding does not add up across
            // the symbol.
            if (matrix.dark(x, y)) page.fill({qr.box.x + x * module, qr.box.y + y * module, module, module});
        }
    }
}

void paintHeader(MmPainter& page, const FormGeometry& geometry, const FormPrintOptions& options) {
    page.text(geometry.titleBox, options.title, kTitlePoints, Qt::AlignLeft | Qt::AlignVCenter, kInk, true);
    page.text(geometry.instructionsBox, kInstructions, kInstructionsPoints,
              Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
}

// The symbol goes on after the outline, centred in the bubble's bounds and in the lighter ink.
void paintBubble(MmPainter& page, const Bubble& bubble, const std::string& symbol) {
    page.circle(bubble);
    page.text(bubble.bounds(), fromUtf8(symbol), kSymbolPoints, Qt::AlignCenter, kSymbolInk);
}

void paintIdentity(MmPainter& page, const IdentityBlock& block) {
    // The booklet label starts at the left of its box; other identity labels are centred in
    // theirs.
    const int flags =
        block.kind == IdentityKind::booklet ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignHCenter | Qt::AlignVCenter;
    page.text(block.labelBox, fromUtf8(block.label), kLabelPoints, flags, kInk, true);
    for (const auto& position : block.positions) {
        // Bubbles and symbols run in parallel, so the block needs at least as many symbols as a
        // position has bubbles.
        for (std::size_t s = 0; s < position.size(); ++s) paintBubble(page, position[s], block.symbols[s]);
    }
}

void paintAnswers(MmPainter& page, const FormGeometry& geometry) {
    for (const AnswerBlock& block : geometry.answerBlocks) {
        // Letter boxes here and choices below use the same index into the choice letters, which
        // keeps a column heading and the symbols under it equal.
        for (std::size_t k = 0; k < block.letterBoxes.size(); ++k) {
            page.text(block.letterBoxes[k], fromUtf8(geometry.choiceLetters[k]), kLabelPoints, Qt::AlignCenter, kInk,
                      true);
        }
        for (const AnswerQuestion& question : block.questions) {
            // The index counts from zero, so question 0 is printed as 1. Right alignment keeps the
            // units of 9 and 10 in line.
            page.text(question.numberBox, QString::number(question.questionIndex + 1), kNumberPoints,
                      Qt::AlignRight | Qt::AlignVCenter);
            for (std::size_t k = 0; k < question.choices.size(); ++k) {
                paintBubble(page, question.choices[k], geometry.choiceLetters[k]);
            }
        }
    }
}

}  // namespace

// The caller begins and ends the painter. The render hints set here stay on it afterwards.
void paintForm(QPainter& painter, double pixelsPerMm, const FormGeometry& geometry, const FormPrintOptions& options) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    MmPainter page(painter, pixelsPerMm);
    paintRegistration(page, geometry);
    if (options.withQr) paintQr(page, geometry.qr);
    paintHeader(page, geometry, options);
    for (const IdentityBlock& block : geometry.identityBlocks) paintIdentity(page, block);
    paintAnswers(page, geometry);
}

}  // namespace kavrix::forms
