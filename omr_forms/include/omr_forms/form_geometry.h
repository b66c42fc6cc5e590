#pragma once

#include <optional>
#include <string>
#include <vector>

#include "omr_forms/form_spec.h"
#include "omr_forms/units.h"

// The full geometry of one answer form, in millimetres on the paper (origin top left, y down).
// The form printer draws it, the engine reads our own forms by it once it has read the QR code,
// and the corpus maker fills it in. No layout is described anywhere else.
//
// Layout rules (constants in form_geometry.cpp):
// - Paper: A4 portrait for sekonicTiming, A5 portrait for kttTiming and kttFiducial.
// - Registration: the two timing families carry a timing track along the left edge with one
//   mark per bubble row, centred on the row; kttFiducial carries four solid corner squares.
// - Header: title and instructions at the top left, the QR code at the top right.
// - Identity band: on A4 the name grid ("Ad Soyad", 24 letters, a blank and the 29 letters of
//   the Turkish alphabet down each column) on the left, and on the right the student number
//   (10 digit columns), the booklet row (A to E) and the T.C. identity number (11 digit
//   columns) one under the other; on A5 the student number and the T.C. number side by side
//   with the booklet row under the student number.
// - Answer band: questions numbered down each column, columns left to right, the choice
//   letters above each column, the question number left of each row. Regular bubbles when
//   the questions fit, otherwise compact ones (smaller and closer); beyond that the FormSpec is
//   refused with tooManyQuestionsForPage.
// - Most questions one page holds (maxQuestionCount), layout version 1:
//     sekonicTiming (A4): 174 with 5 choices, 200 with 4, 200 with 3
//     kttTiming (A5):     116 with 5 choices, 116 with 4, 145 with 3
//     kttFiducial (A5):    96 with 5 choices, 120 with 4, 144 with 3

namespace kavrix::forms {

struct Bubble {
    PointMm centre;
    double radiusMm = 0.0;

    RectMm bounds() const { return {centre.x - radiusMm, centre.y - radiusMm, 2.0 * radiusMm, 2.0 * radiusMm}; }
};

enum class RegistrationKind { timingTrack, cornerFiducials };

// One solid mark of the timing track; its centre lies on the bubble row it clocks.
struct TimingMark {
    RectMm rect;
    double rowY = 0.0;
};

struct QrBlock {
    RectMm box;                // where the modules of the symbol go (square)
    double quietZoneMm = 0.0;  // kept clear around the box
    std::string payload;
};

enum class IdentityKind { studentNumber, booklet, tcKimlikNo, studentName };

struct IdentityBlock {
    IdentityKind kind = IdentityKind::studentNumber;
    std::string kindWord;  // "studentNumber", "booklet", "tcKimlikNo", "studentName"
    std::string label;     // "Öğrenci No", "Kitapçık", "T.C. Kimlik No", "Ad Soyad"
    int columns = 0;       // bubbles across
    int rows = 0;          // bubbles down
    // The symbol each bubble of a position stands for, in order: "0".."9" down a digit column,
    // "A".."E" along the booklet row, " " (blank) then the alphabet down a name column.
    std::vector<std::string> symbols;
    // One entry per character of the value, left to right; each holds one bubble per symbol.
    // Digit and name grids: one position per column; booklet: a single position.
    std::vector<std::vector<Bubble>> positions;
    RectMm labelBox;  // where the label text goes
    RectMm region;    // all bubbles of the block
};

struct AnswerQuestion {
    int questionIndex = 0;        // 0-based, sheet-wide
    std::vector<Bubble> choices;  // A first
    RectMm numberBox;             // where "1", "2", ... is written, left of the row
};

// One column of questions.
struct AnswerBlock {
    int column = 0;
    std::vector<AnswerQuestion> questions;  // top to bottom
    std::vector<RectMm> letterBoxes;        // "A", "B", ... above each choice
    RectMm region;                          // all bubbles of the block
};

struct FormGeometry {
    FormSpec formSpec;
    SizeMm paper;
    RegistrationKind registration = RegistrationKind::timingTrack;
    std::vector<TimingMark> timingMarks;  // timing families, top to bottom
    std::vector<RectMm> cornerFiducials;  // kttFiducial: top-left, top-right, bottom-right, bottom-left
    QrBlock qr;
    RectMm titleBox;
    RectMm instructionsBox;
    std::vector<IdentityBlock> identityBlocks;
    std::vector<AnswerBlock> answerBlocks;   // left to right
    std::vector<std::string> choiceLetters;  // "A".."E", choiceCount of them
};

// The geometry, or the reason the FormSpec cannot be laid out.
struct FormGeometryResult {
    std::optional<FormGeometry> geometry;
    FormError error = FormError::none;

    bool ok() const { return geometry.has_value(); }
};

FormGeometryResult formGeometry(const FormSpec& formSpec);

// The most questions a page of this family holds with this many choices (0 for a choice
// count outside 3..5).
int maxQuestionCount(FormFamily family, int choiceCount);

}  // namespace kavrix::forms
