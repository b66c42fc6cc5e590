#pragma once

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "omr_forms/form_geometry.h"

// What a synthetic student wrote on one sheet, and what a perfect reader should answer.
//
// Intended reading per question:
// - a full or partial fill (half the bubble or more) is that choice;
// - two full fills are a double mark: no choice (null), listed as a double question;
// - an erasure leaves a faint trace that is not a mark: the question reads as the remaining
//   real mark, or null when the erasure is all there is; listed as a faint question;
// - a small stray stroke is not a mark and changes nothing.

namespace kavrix::corpus {

enum class MarkKind { full, partial, erased, stray };
enum class MarkTool { pencil, pen };

// One thing drawn in one bubble, with how it looks.
struct DrawnMark {
    forms::Bubble bubble;
    MarkKind kind = MarkKind::full;
    MarkTool tool = MarkTool::pencil;
    double opacity = 1.0;   // share of the ink laid over the paper, 0..1
    double coverage = 1.0;  // share of the bubble's disc covered; above 1 the ink spills over the ring
    double aspect = 1.0;    // width over height of an oval or box bubble; bubble.radiusMm is half its height
};

struct QuestionTruth {
    std::optional<int> intended;
    bool isDouble = false;
    bool isFaint = false;  // an erasure was drawn
    bool isPartial = false;
    bool hasStray = false;
};

struct IdentityTruth {
    std::string studentNumber;
    std::optional<std::string> booklet;  // missing on some sheets
    std::string tcKimlikNo;
    std::optional<std::string> studentName;  // A4 forms only
};

struct SheetContent {
    std::vector<QuestionTruth> questions;
    IdentityTruth identity;
    std::vector<DrawnMark> marks;  // answers and identity, in drawing order
};

SheetContent randomSheetContent(const forms::FormGeometry& geometry, std::mt19937& random);

}  // namespace kavrix::corpus
