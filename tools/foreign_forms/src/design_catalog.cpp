#include "foreign_forms/design_catalog.h"

#include <algorithm>

namespace kavrix::foreign {

namespace {

const cv::Scalar kBlack{30.0, 30.0, 30.0};
const cv::Scalar kDropOutPink{150.0, 70.0, 225.0};  // BGR
const cv::Scalar kDropOutRed{70.0, 70.0, 215.0};
constexpr forms::SizeMm kA4{210.0, 297.0};
constexpr forms::SizeMm kLetter{215.9, 279.4};

// A US-style sheet: name, student ID and a six-letter form code over five columns of fifteen,
// letters in the rings, four corner squares.
FormDesign ringGrid75() {
    FormDesign d;
    d.name = "ring-grid75";
    d.numberSuffix = ".";
    d.markExamples = true;
    d.title = "ANSWER SHEET";
    d.paper = kLetter;
    d.marginMm = 14.0;
    d.bubbleWidthMm = d.bubbleHeightMm = 3.8;
    d.choicePitchMm = 5.2;
    d.rowPitchMm = 5.4;
    d.choices = 5;
    d.printedQuestions = 75;
    d.minAskedQuestions = 40;
    d.maxAskedQuestions = 75;
    d.columns = 5;
    d.columnGapMm = 5.0;
    d.registration = Registration::cornerSquares;
    d.ink = kBlack;
    d.identity = {.studentDigits = 10, .bookletLetters = 6, .nameLetters = 12};
    return d;
}

// A faculty form in pink drop-out ink: four tinted columns of 25 and a timing track.
FormDesign pinkColumns100() {
    FormDesign d;
    d.name = "pink-columns100";
    d.letterShade = 0.7;
    d.title = "CEVAP KAGIDI";
    d.paper = kA4;
    d.marginMm = 14.0;
    d.bubbleWidthMm = d.bubbleHeightMm = 3.6;
    d.choicePitchMm = 4.8;
    d.rowPitchMm = 4.6;
    d.choices = 5;
    d.printedQuestions = 100;
    d.minAskedQuestions = 50;
    d.maxAskedQuestions = 100;
    d.columns = 4;
    d.columnGapMm = 8.0;
    d.registration = Registration::timingTrack;
    d.shadedBlocks = true;
    d.ink = kDropOutPink;
    d.identity = {.studentDigits = 10, .bookletLetters = 4};
    return d;
}

// A narrow strip cut from a page: big rings, no marks to find it by.
FormDesign strip16() {
    FormDesign d;
    d.name = "strip16";
    d.title = "QUIZ";
    d.paper = {70.0, 200.0};
    d.marginMm = 6.0;
    d.bubbleWidthMm = d.bubbleHeightMm = 7.0;
    d.choicePitchMm = 8.5;
    d.rowPitchMm = 10.0;
    d.choices = 5;
    d.printedQuestions = 16;
    d.minAskedQuestions = 8;
    d.maxAskedQuestions = 16;
    d.columns = 1;
    d.ink = kBlack;
    return d;
}

// Two wide columns without question numbers inside four corner brackets.
FormDesign brackets30() {
    FormDesign d;
    d.name = "brackets30";
    d.title = "Answer Sheet";
    d.paper = kA4;
    d.marginMm = 16.0;
    d.bubbleWidthMm = d.bubbleHeightMm = 4.6;
    d.choicePitchMm = 9.0;
    d.rowPitchMm = 9.0;
    d.numbers = false;
    d.choices = 5;
    d.printedQuestions = 30;
    d.minAskedQuestions = 20;
    d.maxAskedQuestions = 30;
    d.columns = 2;
    d.columnGapMm = 40.0;
    d.registration = Registration::cornerBrackets;
    d.ink = kBlack;
    return d;
}

// Ovals numbered across the rows, letters over each block of five, a short student number and
// an A/B booklet row.
FormDesign ovalAcross90() {
    FormDesign d;
    d.name = "oval-across90";
    d.title = "EXAM ANSWER FORM";
    d.paper = kA4;
    d.marginMm = 14.0;
    d.shape = BubbleShape::oval;
    d.bubbleWidthMm = 5.0;
    d.bubbleHeightMm = 3.0;
    d.choicePitchMm = 6.6;
    d.rowPitchMm = 4.8;
    d.letters = LetterPlace::above;
    d.choices = 3;
    d.printedQuestions = 90;
    d.minAskedQuestions = 45;
    d.maxAskedQuestions = 90;
    d.columns = 3;
    d.rowsPerBlock = 5;
    d.blockGapMm = 3.0;
    d.columnGapMm = 14.0;
    d.numbering = Numbering::across;
    d.registration = Registration::cornerSquares;
    d.ink = kBlack;
    d.identity = {.studentDigits = 8, .bookletLetters = 2};
    return d;
}

// True/false boxes in six columns with shaded alternate rows and letters over the blocks.
FormDesign boxes120() {
    FormDesign d;
    d.name = "boxes120";
    d.title = "TRUE / FALSE";
    d.paper = kA4;
    d.marginMm = 12.0;
    d.shape = BubbleShape::box;
    d.bubbleWidthMm = d.bubbleHeightMm = 3.6;
    d.choicePitchMm = 5.4;
    d.rowPitchMm = 5.2;
    d.letters = LetterPlace::above;
    d.choices = 2;
    d.printedQuestions = 120;
    d.minAskedQuestions = 60;
    d.maxAskedQuestions = 120;
    d.columns = 6;
    d.rowsPerBlock = 10;
    d.blockGapMm = 4.0;
    d.columnGapMm = 10.0;
    d.shadedRows = true;
    d.ink = kBlack;
    d.identity = {.studentDigits = 6, .bookletLetters = 3};
    return d;
}

// A machine form: timing track, ovals with pale letters, blocks of ten, a booklet row over the
// answers on their pitch, more questions printed than most exams ask.
FormDesign timing120() {
    FormDesign d;
    d.name = "timing120";
    d.letterShade = 0.45;
    d.title = "OPTIK FORM";
    d.paper = kA4;
    d.marginMm = 14.0;
    d.shape = BubbleShape::oval;
    d.bubbleWidthMm = 4.4;
    d.bubbleHeightMm = 3.0;
    d.choicePitchMm = 6.0;
    d.rowPitchMm = 4.8;
    d.choices = 4;
    d.printedQuestions = 120;
    d.minAskedQuestions = 30;
    d.maxAskedQuestions = 100;
    d.columns = 4;
    d.rowsPerBlock = 10;
    d.blockGapMm = 4.0;
    d.columnGapMm = 8.0;
    d.registration = Registration::timingTrack;
    d.shadedRows = true;
    d.ink = kBlack;
    d.identity = {.studentDigits = 9, .bookletLetters = 3};
    d.bookletOverAnswers = true;
    return d;
}

// Six choices A-F in red drop-out ink with corner squares and a five-letter booklet row.
FormDesign redSix50() {
    FormDesign d;
    d.name = "red-six50";
    d.numberSuffix = ".";
    d.markExamples = true;
    d.title = "ANSWER FORM";
    d.paper = kA4;
    d.marginMm = 14.0;
    d.bubbleWidthMm = d.bubbleHeightMm = 4.2;
    d.choicePitchMm = 5.8;
    d.rowPitchMm = 6.0;
    d.choices = 6;
    d.printedQuestions = 50;
    d.minAskedQuestions = 30;
    d.maxAskedQuestions = 50;
    d.columns = 2;
    d.columnGapMm = 20.0;
    d.registration = Registration::cornerSquares;
    d.ink = kDropOutRed;
    d.identity = {.studentDigits = 6, .bookletLetters = 5};
    return d;
}

}  // namespace

const std::vector<FormDesign>& foreignDesigns() {
    static const std::vector<FormDesign> designs{ringGrid75(),   pinkColumns100(), strip16(),   brackets30(),
                                                 ovalAcross90(), boxes120(),       timing120(), redSix50()};
    return designs;
}

std::optional<FormDesign> foreignDesign(std::string_view name) {
    const auto& designs = foreignDesigns();
    const auto found =
        std::find_if(designs.begin(), designs.end(), [&](const FormDesign& d) { return d.name == name; });
    if (found == designs.end()) return std::nullopt;
    return *found;
}

}  // namespace kavrix::foreign
