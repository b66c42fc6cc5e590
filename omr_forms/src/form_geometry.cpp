#include "omr_forms/form_geometry.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "omr_forms/identity_texts.h"
#include "omr_forms/qr_payload.h"

namespace kavrix::forms {

namespace {

// Paper (ISO 216, portrait).
constexpr SizeMm kA4{210.0, 297.0};
constexpr SizeMm kA5{148.0, 210.0};

// Page frame: office printers leave about 5 mm unprinted at every edge.
constexpr double kA4MarginMm = 10.0;
constexpr double kA5MarginMm = 7.0;

// Timing track along the left edge; marks are shorter than the compact row pitch so
// neighbouring marks never touch.
constexpr double kTimingMarkWidthMm = 5.0;
constexpr double kTimingMarkHeightMm = 1.5;
constexpr double kTimingTrackGapMm = 5.0;

// Corner squares of the fiducial family, and the clear space between them and the content.
constexpr double kFiducialSideMm = 6.0;
constexpr double kFiducialGapMm = 3.0;

// Header. A QR symbol of up to version 5 (37 modules) keeps modules of 0.5 mm or more.
constexpr double kA4QrSideMm = 22.0;
constexpr double kA5QrSideMm = 18.0;
constexpr double kQrQuietZoneMm = 3.0;
constexpr double kTitleHeightMm = 8.0;
constexpr double kInstructionsHeightMm = 12.0;
constexpr double kBandGapMm = 4.0;

// Identity grids: always regular bubbles, square pitch.
constexpr double kIdentityPitchMm = 4.5;
constexpr double kIdentityRadiusMm = 1.7;
constexpr int kStudentNumberDigits = 10;
constexpr int kTcKimlikDigits = 11;
constexpr int kNameLetters = 24;
constexpr double kGridGapMm = 8.0;
constexpr double kBookletLabelWidthMm = 18.0;
// Band rows: row 0 holds the labels; the booklet sits one empty row below the 10 digit rows
// so that it never reads as an eleventh digit row.
constexpr int kDigitGridFirstRow = 1;
constexpr int kBookletRow = 12;
constexpr int kA4TcLabelRow = 13;

// Answer bubbles: regular when the questions fit, compact otherwise.
struct AnswerDensity {
    double bubbleRadiusMm;
    double choicePitchMm;  // centre to centre along a row
    double rowPitchMm;     // centre to centre down a column
    double numberWidthMm;  // question number left of the row
    double columnGapMm;    // between two question columns
};
constexpr AnswerDensity kRegularAnswers{1.7, 5.0, 4.5, 7.0, 4.0};
constexpr AnswerDensity kCompactAnswers{1.4, 4.2, 3.6, 6.0, 3.0};
constexpr AnswerDensity kAnswerDensities[] = {kRegularAnswers, kCompactAnswers};

// Timing rows closer than this are the same row.
constexpr double kSameRowToleranceMm = 0.01;

const std::vector<std::string> kChoiceLetters{"A", "B", "C", "D", "E"};
const std::vector<std::string> kDigits{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
const std::vector<std::string> kBookletLetters{"A", "B", "C", "D", "E"};

struct PageFrame {
    SizeMm paper;
    double marginMm = 0.0;
    RectMm content;  // everything but the registration marks
};

PageFrame timingFrame(SizeMm paper, double margin) {
    const double left = margin + kTimingMarkWidthMm + kTimingTrackGapMm;
    return {paper, margin, {left, margin, paper.width - margin - left, paper.height - 2.0 * margin}};
}

PageFrame fiducialFrame(SizeMm paper, double margin) {
    const double inset = margin + kFiducialSideMm + kFiducialGapMm;
    return {paper, margin, {margin, inset, paper.width - 2.0 * margin, paper.height - 2.0 * inset}};
}

PageFrame pageFrame(FormFamily family) {
    switch (family) {
        case FormFamily::sekonicTiming:
            return timingFrame(kA4, kA4MarginMm);
        case FormFamily::kttTiming:
            return timingFrame(kA5, kA5MarginMm);
        case FormFamily::kttFiducial:
            return fiducialFrame(kA5, kA5MarginMm);
    }
    return timingFrame(kA5, kA5MarginMm);
}

bool isA4(FormFamily family) { return family == FormFamily::sekonicTiming; }

// Centre of a row of the identity band; every identity bubble row goes through here so that
// grids side by side share exactly the same row (and timing mark).
double bandRowCentre(double bandTop, int bandRow) { return bandTop + (bandRow + 0.5) * kIdentityPitchMm; }

IdentityBlock emptyBlock(IdentityKind kind, std::vector<std::string> symbols) {
    IdentityBlock block;
    block.kind = kind;
    block.kindWord = identityKindWord(kind);
    block.label = identityLabel(kind);
    block.symbols = std::move(symbols);
    return block;
}

RectMm boundsOf(const std::vector<std::vector<Bubble>>& positions) {
    RectMm region = positions.front().front().bounds();
    for (const auto& position : positions) {
        for (const Bubble& bubble : position) region = unite(region, bubble.bounds());
    }
    return region;
}

// A grid of columns with one symbol per row, its label on the band row above the first symbol.
IdentityBlock columnGrid(IdentityKind kind, const std::vector<std::string>& symbols, int columns, double left,
                         double bandTop, int labelRow) {
    IdentityBlock block = emptyBlock(kind, symbols);
    const int rows = static_cast<int>(symbols.size());
    block.columns = columns;
    block.rows = rows;
    block.labelBox = {left, bandTop + labelRow * kIdentityPitchMm, columns * kIdentityPitchMm, kIdentityPitchMm};
    for (int column = 0; column < columns; ++column) {
        std::vector<Bubble> position;
        const double x = left + (column + 0.5) * kIdentityPitchMm;
        for (int row = 0; row < rows; ++row) {
            position.push_back({{x, bandRowCentre(bandTop, labelRow + 1 + row)}, kIdentityRadiusMm});
        }
        block.positions.push_back(std::move(position));
    }
    block.region = boundsOf(block.positions);
    return block;
}

// The booklet letters along one row, the label at the row's left.
IdentityBlock bookletRow(double left, double bandTop, int bandRow) {
    IdentityBlock block = emptyBlock(IdentityKind::booklet, kBookletLetters);
    block.columns = static_cast<int>(kBookletLetters.size());
    block.rows = 1;
    block.labelBox = {left, bandTop + bandRow * kIdentityPitchMm, kBookletLabelWidthMm, kIdentityPitchMm};
    std::vector<Bubble> position;
    for (int k = 0; k < block.columns; ++k) {
        const double x = left + kBookletLabelWidthMm + (k + 0.5) * kIdentityPitchMm;
        position.push_back({{x, bandRowCentre(bandTop, bandRow)}, kIdentityRadiusMm});
    }
    block.positions.push_back(std::move(position));
    block.region = boundsOf(block.positions);
    return block;
}

double gridWidth(int columns) { return columns * kIdentityPitchMm; }

// A4: name grid left; student number, booklet and T.C. number stacked on the right.
std::vector<IdentityBlock> a4IdentityBlocks(const RectMm& content, double bandTop) {
    const double rightLeft = content.x + gridWidth(kNameLetters) + kGridGapMm;
    return {
        columnGrid(IdentityKind::studentNumber, kDigits, kStudentNumberDigits, rightLeft, bandTop, 0),
        bookletRow(rightLeft, bandTop, kBookletRow),
        columnGrid(IdentityKind::tcKimlikNo, kDigits, kTcKimlikDigits, rightLeft, bandTop, kA4TcLabelRow),
        columnGrid(IdentityKind::studentName, turkishNameSymbols(), kNameLetters, content.x, bandTop, 0),
    };
}

// A5: student number and T.C. number side by side, the booklet under the student number.
std::vector<IdentityBlock> a5IdentityBlocks(const RectMm& content, double bandTop) {
    const double tcLeft = content.x + gridWidth(kStudentNumberDigits) + kGridGapMm;
    return {
        columnGrid(IdentityKind::studentNumber, kDigits, kStudentNumberDigits, content.x, bandTop, 0),
        bookletRow(content.x, bandTop, kBookletRow),
        columnGrid(IdentityKind::tcKimlikNo, kDigits, kTcKimlikDigits, tcLeft, bandTop, 0),
    };
}

double identityBandBottom(const std::vector<IdentityBlock>& blocks) {
    double bottom = 0.0;
    for (const IdentityBlock& block : blocks) {
        bottom = std::max({bottom, block.region.bottom(), block.labelBox.bottom()});
    }
    return bottom;
}

struct AnswerGrid {
    int columns = 0;
    int rows = 0;
};

double answerColumnWidth(const AnswerDensity& density, int choiceCount) {
    return density.numberWidthMm + choiceCount * density.choicePitchMm;
}

// Row 0 of the answer area holds the choice letters; questions follow.
int questionRowsFitting(const AnswerDensity& density, const RectMm& area) {
    return static_cast<int>(std::floor(area.height / density.rowPitchMm)) - 1;
}

int answerColumnsFitting(const AnswerDensity& density, const RectMm& area, int choiceCount) {
    const double step = answerColumnWidth(density, choiceCount) + density.columnGapMm;
    return static_cast<int>(std::floor((area.width + density.columnGapMm) / step));
}

int answerCapacity(const AnswerDensity& density, const RectMm& area, int choiceCount) {
    const int rows = questionRowsFitting(density, area);
    const int columns = answerColumnsFitting(density, area, choiceCount);
    return rows > 0 && columns > 0 ? rows * columns : 0;
}

// As many columns as fit, then as few rows as the questions need, then no empty column.
AnswerGrid answerGrid(const AnswerDensity& density, const RectMm& area, const FormSpec& formSpec) {
    const int columnsFit = answerColumnsFitting(density, area, formSpec.choiceCount);
    const int columns = std::min(columnsFit, formSpec.questionCount);
    const int rows = (formSpec.questionCount + columns - 1) / columns;
    return {(formSpec.questionCount + rows - 1) / rows, rows};
}

std::vector<AnswerBlock> layoutAnswers(const AnswerDensity& density, const RectMm& area, const FormSpec& formSpec) {
    const AnswerGrid grid = answerGrid(density, area, formSpec);
    const double columnWidth = answerColumnWidth(density, formSpec.choiceCount);
    const double usedWidth = grid.columns * columnWidth + (grid.columns - 1) * density.columnGapMm;
    const double firstLeft = area.x + (area.width - usedWidth) / 2.0;

    std::vector<AnswerBlock> blocks;
    for (int column = 0; column < grid.columns; ++column) {
        AnswerBlock block;
        block.column = column;
        const double left = firstLeft + column * (columnWidth + density.columnGapMm);
        const double bubblesLeft = left + density.numberWidthMm;
        for (int k = 0; k < formSpec.choiceCount; ++k) {
            block.letterBoxes.push_back(
                {bubblesLeft + k * density.choicePitchMm, area.y, density.choicePitchMm, density.rowPitchMm});
        }
        for (int row = 0; row < grid.rows; ++row) {
            const int questionIndex = column * grid.rows + row;
            if (questionIndex >= formSpec.questionCount) break;
            const double rowTop = area.y + (row + 1) * density.rowPitchMm;
            const double centreY = rowTop + density.rowPitchMm / 2.0;
            AnswerQuestion question;
            question.questionIndex = questionIndex;
            question.numberBox = {left, rowTop, density.numberWidthMm, density.rowPitchMm};
            for (int k = 0; k < formSpec.choiceCount; ++k) {
                question.choices.push_back(
                    {{bubblesLeft + (k + 0.5) * density.choicePitchMm, centreY}, density.bubbleRadiusMm});
            }
            block.questions.push_back(std::move(question));
        }
        block.region = block.questions.front().choices.front().bounds();
        for (const AnswerQuestion& question : block.questions) {
            for (const Bubble& bubble : question.choices) block.region = unite(block.region, bubble.bounds());
        }
        blocks.push_back(std::move(block));
    }
    return blocks;
}

std::vector<double> bubbleRowsY(const FormGeometry& geometry) {
    std::vector<double> rows;
    const auto addRow = [&rows](double y) {
        const bool known =
            std::any_of(rows.begin(), rows.end(), [y](double row) { return std::abs(row - y) < kSameRowToleranceMm; });
        if (!known) rows.push_back(y);
    };
    for (const IdentityBlock& block : geometry.identityBlocks) {
        for (const auto& position : block.positions) {
            for (const Bubble& bubble : position) addRow(bubble.centre.y);
        }
    }
    for (const AnswerBlock& block : geometry.answerBlocks) {
        for (const AnswerQuestion& question : block.questions) addRow(question.choices.front().centre.y);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

std::vector<TimingMark> timingTrack(const FormGeometry& geometry, double margin) {
    std::vector<TimingMark> marks;
    for (double y : bubbleRowsY(geometry)) {
        marks.push_back({{margin, y - kTimingMarkHeightMm / 2.0, kTimingMarkWidthMm, kTimingMarkHeightMm}, y});
    }
    return marks;
}

std::vector<RectMm> cornerSquares(SizeMm paper, double margin) {
    const double farX = paper.width - margin - kFiducialSideMm;
    const double farY = paper.height - margin - kFiducialSideMm;
    return {{margin, margin, kFiducialSideMm, kFiducialSideMm},
            {farX, margin, kFiducialSideMm, kFiducialSideMm},
            {farX, farY, kFiducialSideMm, kFiducialSideMm},
            {margin, farY, kFiducialSideMm, kFiducialSideMm}};
}

// Everything above the answer band: header, QR code and identity grids.
FormGeometry layoutTop(const FormSpec& formSpec, const PageFrame& frame) {
    FormGeometry geometry;
    geometry.formSpec = formSpec;
    geometry.paper = frame.paper;
    geometry.choiceLetters.assign(kChoiceLetters.begin(), kChoiceLetters.begin() + formSpec.choiceCount);

    const RectMm& content = frame.content;
    const double qrSide = isA4(formSpec.family) ? kA4QrSideMm : kA5QrSideMm;
    geometry.qr = {{content.right() - qrSide, content.y, qrSide, qrSide}, kQrQuietZoneMm, qrPayload(formSpec)};
    const double textWidth = content.width - qrSide - kQrQuietZoneMm;
    geometry.titleBox = {content.x, content.y, textWidth, kTitleHeightMm};
    geometry.instructionsBox = {content.x, geometry.titleBox.bottom(), textWidth, kInstructionsHeightMm};

    const double headerBottom = std::max(geometry.instructionsBox.bottom(), geometry.qr.box.bottom());
    const double bandTop = headerBottom + std::max(kBandGapMm, kQrQuietZoneMm);
    geometry.identityBlocks =
        isA4(formSpec.family) ? a4IdentityBlocks(content, bandTop) : a5IdentityBlocks(content, bandTop);
    return geometry;
}

RectMm answerArea(const FormGeometry& top, const PageFrame& frame) {
    const double areaTop = identityBandBottom(top.identityBlocks) + kBandGapMm;
    return {frame.content.x, areaTop, frame.content.width, frame.content.bottom() - areaTop};
}

// A one-question form: the top of a page does not depend on the questions.
FormSpec measuringSpec(FormFamily family, int choiceCount) {
    return {.family = family, .questionCount = 1, .choiceCount = choiceCount, .templateId = "x"};
}

}  // namespace

FormGeometryResult formGeometry(const FormSpec& formSpec) {
    const FormError error = validateFormSpec(formSpec);
    if (error != FormError::none) return {std::nullopt, error};

    const PageFrame frame = pageFrame(formSpec.family);
    FormGeometry geometry = layoutTop(formSpec, frame);
    const RectMm area = answerArea(geometry, frame);
    for (const AnswerDensity& density : kAnswerDensities) {
        if (answerCapacity(density, area, formSpec.choiceCount) < formSpec.questionCount) continue;
        geometry.answerBlocks = layoutAnswers(density, area, formSpec);
        if (formSpec.family == FormFamily::kttFiducial) {
            geometry.registration = RegistrationKind::cornerFiducials;
            geometry.cornerFiducials = cornerSquares(frame.paper, frame.marginMm);
        } else {
            geometry.registration = RegistrationKind::timingTrack;
            geometry.timingMarks = timingTrack(geometry, frame.marginMm);
        }
        return {std::move(geometry), FormError::none};
    }
    return {std::nullopt, FormError::tooManyQuestionsForPage};
}

int maxQuestionCount(FormFamily family, int choiceCount) {
    if (choiceCount < kMinChoiceCount || choiceCount > kMaxChoiceCount) return 0;
    const PageFrame frame = pageFrame(family);
    const RectMm area = answerArea(layoutTop(measuringSpec(family, choiceCount), frame), frame);
    int most = 0;
    for (const AnswerDensity& density : kAnswerDensities) {
        most = std::max(most, answerCapacity(density, area, choiceCount));
    }
    return std::min(most, kMaxQuestionCount);
}

}  // namespace kavrix::forms
