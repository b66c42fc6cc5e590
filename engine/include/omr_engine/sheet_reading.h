#pragma once

#include "omr_engine/identity_reader.h"
#include "omr_engine/mark_decider.h"

#include <optional>
#include <string>
#include <vector>

namespace kavrix::engine {

struct SectionReading {
    int sectionIndex = 0;
    std::string name;
    int choiceCount = 0;
    std::vector<std::optional<int>> choices;
};

// A question that a person should decide, with the level of every choice of its row.
struct SuspectQuestion {
    int questionIndex = 0;  // sheet-wide, 0-based
    Doubt doubt = Doubt::ambiguous;
    std::vector<int> candidates;
    std::vector<float> levels;
};

// How the overlay rings a bubble.
enum class BubbleState : unsigned char { empty, marked, doubtful };

// What was read on one sheet, before it is written as the answer.
struct SheetReading {
    std::vector<SectionReading> sections;
    std::vector<std::optional<int>> choices;  // sheet-wide
    std::vector<SuspectQuestion> suspects;
    std::vector<IdentityReading> identity;
    std::string qrText;
    std::vector<std::vector<BubbleState>> states;  // [grid][row * columns + column], layout order
};

}  // namespace kavrix::engine
