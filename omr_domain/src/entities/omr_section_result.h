#pragma once

#include "entities/choice.h"

#include <nlohmann/json.hpp>

#include <string>

namespace kavrix {

// One section or grid of a sheet, e.g. one subject.
struct OmrSectionResult {
    // The section's number as numbered by the reader.
    int sectionIndex = 0;
    std::string name{};
    int questionCount = 0;
    int choiceCount = 0;
    // Question 1 of the section is element 0.
    ChoiceList detectedChoices{};

    bool operator==(const OmrSectionResult&) const = default;

    // A copy with a new choice list; every other field is kept.
    OmrSectionResult copyWith(ChoiceList choices) const;

    int markedCount() const { return countMarked(detectedChoices); }
    int emptyCount() const { return countEmpty(detectedChoices); }
    std::string answersString() const { return answersStringOf(detectedChoices); }
    // Keys numbered within the section.
    AnswerMap answersMap() const { return answersMapOf(detectedChoices); }

    nlohmann::ordered_json toJson() const;
};

}  // namespace kavrix
