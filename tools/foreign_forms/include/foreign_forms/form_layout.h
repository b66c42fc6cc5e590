#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foreign_forms/form_design.h"

// Where everything of a foreign form design goes on the paper, in millimetres (origin top left,
// y down). The drawing paints it; the sheet filler marks its bubbles.

namespace kavrix::foreign {

struct PrintedBubble {
    forms::PointMm centre;
    std::string label;  // printed inside the bubble; empty for none
};

struct PrintedText {
    forms::PointMm anchor;  // the text's vertical centre; its left end, centre or right end by align
    double heightMm = 2.5;  // of a capital letter
    std::string text;
    enum class Align { left, centre, right } align = Align::centre;
};

struct FormLayout {
    double bubbleWidthMm = 0.0;
    double bubbleHeightMm = 0.0;
    std::vector<std::vector<PrintedBubble>> questions;      // in the form's own numbering, one bubble per choice
    std::vector<std::vector<PrintedBubble>> studentDigits;  // per column, digits 0 to 9 downwards
    std::vector<PrintedBubble> booklet;                     // A, B, ... left to right
    std::vector<std::vector<PrintedBubble>> nameLetters;    // per column, A to Z downwards
    std::vector<PrintedBubble> filledExamples;              // printed solid, to show how to mark
    std::vector<PrintedBubble> crossedExamples;             // printed with a cross, to show how not to
    std::vector<PrintedText> texts;
    std::vector<forms::RectMm> outlines;  // write-in boxes and frames
    std::vector<forms::RectMm> tints;     // shaded rows or blocks, drawn first
    std::vector<forms::RectMm> solids;    // registration: corner squares, bracket arms, timing marks
    std::vector<std::pair<forms::PointMm, forms::PointMm>> rules;  // write-in lines
};

struct LayoutResult {
    std::optional<FormLayout> layout;
    std::string error;  // why the design does not fit its paper
};

LayoutResult layOut(const FormDesign& design);

}  // namespace kavrix::foreign
