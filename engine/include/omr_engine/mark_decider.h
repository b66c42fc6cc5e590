#pragma once

#include <optional>
#include <span>
#include <vector>

namespace kavrix::engine {

// Levels are normalised darkness: 0 is the sheet's own empty bubble, 1 its typical pencil mark.
struct MarkParameters {
    // A bubble at or above this level is marked.
    float markLevel = 0.5f;
    // Below this level a bubble is empty; between this and `markLevel` it is a faint mark
    // (an erasure, a light tick) that a person should look at. Erased pencil keeps about a tenth
    // of a mark's darkness (corpus scans: 92 % of erasures above 0.05), clean paper stays below
    // 0.04 in 999 bubbles of 1000.
    float faintLevel = 0.04f;
    // Two marks this close in level cannot be told apart: the row is doubtful even when both are dark.
    float minSeparation = 0.2f;
    // A double mark whose lighter mark stays under this level, `minSeparation` below the other, is
    // a stray stroke beside an answer: the fuller mark is picked and the row stays flagged. The
    // lighter of two filled answers reads 0.75 and more (777 double marks of our photo corpus);
    // stray strokes read 0.46 to 0.62.
    float strayBelow = 0.72f;
    // A lone light mark at least this dark, and `minSeparation` above the rest of its row or the only
    // bubble of its row above `faintLevel` (by as much again), is read as the answer, still flagged
    // for a person to confirm. Off unless set.
    float lightPickLevel = 2.0f;
};

enum class Doubt { none, doubleMark, faintSecond, ambiguous };

struct RowDecision {
    std::optional<int> choice;  // the reader's pick; absent for a blank or an undecidable row
    Doubt doubt = Doubt::none;
    std::vector<int> candidates;  // the choices a person should compare (darkest first)
};

// Decides one row (a question, or an identity column read across its symbols).
RowDecision decideRow(std::span<const float> levels, const MarkParameters& parameters = {});

}  // namespace kavrix::engine
