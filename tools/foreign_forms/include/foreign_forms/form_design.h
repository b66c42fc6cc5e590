#pragma once

#include <opencv2/core.hpp>

#include <string>

#include "omr_forms/units.h"

// How an answer form that we did not print is laid out: the knobs in which real forms differ.
// All lengths in millimetres on the paper.

namespace kavrix::foreign {

enum class BubbleShape { round, oval, box };
// Where the choice letters are printed: in each bubble, once over each answer column, or nowhere.
enum class LetterPlace { inside, above, none };
// Question order: down each column, columns left to right; or across each row of columns.
enum class Numbering { down, across };
enum class Registration { none, cornerSquares, cornerBrackets, timingTrack };

struct IdentityGrids {
    int studentDigits = 0;   // digit columns 0-9 for the student number; 0 for none
    int bookletLetters = 0;  // a row of A, B, ... for the booklet or form code; 0 for none
    int nameLetters = 0;     // name columns of A-Z, written in but not read back; 0 for none
};

struct FormDesign {
    std::string name;
    std::string title;  // printed at the top; ASCII
    forms::SizeMm paper{210.0, 297.0};
    double marginMm = 10.0;  // nothing printed closer to the edge, registration marks aside

    BubbleShape shape = BubbleShape::round;
    double bubbleWidthMm = 4.0;
    double bubbleHeightMm = 4.0;
    double choicePitchMm = 5.5;  // centre to centre along a row
    double rowPitchMm = 5.5;     // centre to centre down a column
    LetterPlace letters = LetterPlace::inside;
    double letterShade = 1.0;  // letters inside bubbles in this share of the ink: some forms print them pale
    bool numbers = true;       // the question number left of each row
    std::string numberSuffix;  // "." on forms that print "12."

    int choices = 5;
    int printedQuestions = 60;
    int minAskedQuestions = 60;  // an exam asks the first N of the printed questions, N in this range
    int maxAskedQuestions = 60;
    int columns = 4;
    int rowsPerBlock = 0;  // rows between gaps within a column; 0 for no gap
    double blockGapMm = 0.0;
    double columnGapMm = 8.0;  // between one column's last bubble and the next column's numbers
    Numbering numbering = Numbering::down;

    Registration registration = Registration::none;
    bool shadedRows = false;           // every other answer row tinted
    bool shadedBlocks = false;         // a tint behind each block, bubbles left white
    bool markExamples = false;         // a "mark like this" line with a filled and a crossed bubble under the header
    cv::Scalar ink{30.0, 30.0, 30.0};  // BGR of the print; registration marks are always black
    IdentityGrids identity;
    bool bookletOverAnswers = false;  // the booklet row sits over the first answer column, on its pitch
};

}  // namespace kavrix::foreign
