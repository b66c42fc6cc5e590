#pragma once

#include <vector>

#include "omr_forms/form_geometry.h"

// Flat views of a geometry for code that walks every bubble (reading, drawing, filling).

namespace kavrix::forms {

enum class BubbleRole { answer, identity };

struct BubbleRef {
    BubbleRole role = BubbleRole::answer;
    int block = 0;   // index into answerBlocks or identityBlocks
    int item = 0;    // answers: questionIndex; identity: position
    int symbol = 0;  // answers: choice index; identity: symbol index
    Bubble bubble;
};

// Answer bubbles by question and choice, then identity bubbles block by block.
std::vector<BubbleRef> allBubbles(const FormGeometry& geometry);

// The answer question with this 0-based index, or nullptr.
const AnswerQuestion* findQuestion(const FormGeometry& geometry, int questionIndex);

// The identity block of this kind, or nullptr (the name grid is on A4 forms only).
const IdentityBlock* findIdentityBlock(const FormGeometry& geometry, IdentityKind kind);

// Every answer bubble, and every identity bubble; empty rectangles when there are none.
RectMm answerRegion(const FormGeometry& geometry);
RectMm identityRegion(const FormGeometry& geometry);

// The paper corners top-left, top-right, bottom-right, bottom-left.
std::vector<PointMm> paperCorners(const FormGeometry& geometry);

}  // namespace kavrix::forms
