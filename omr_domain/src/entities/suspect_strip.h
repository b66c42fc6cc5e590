#pragma once

#include "entities/choice.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace kavrix {

enum class SuspectKind { doubleMark, faintSecond, ambiguous };

// "double" and "suspect" are the engine's words; any other word, or none, is ambiguous.
SuspectKind suspectKindFromEngineWord(std::string_view word);
// The word written in the mark JSON.
std::string_view suspectKindJsonWord(SuspectKind kind);
// The label on a question row, e.g. "Çift İşaret".
std::string_view suspectKindRowLabel(SuspectKind kind);

// A question whose marks need a human decision.
struct SuspectStrip {
    // 0-based, in the sheet-wide numbering of OmrSheetResult::effectiveChoices().
    int questionIndex = 0;
    // Greyscale samples of the question's bubble strip; may be empty.
    std::vector<std::uint8_t> grayPatch{};
    Choice resolvedChoice{};
    bool resolved = false;
    SuspectKind kind = SuspectKind::ambiguous;
    // Candidate choices, in the choice encoding.
    std::vector<int> choices{};
    // Darkness per choice as measured by the reader; may be empty.
    std::vector<double> levels{};

    bool operator==(const SuspectStrip&) const = default;

    // Open while no operator decided and no choice was picked.
    bool isOpen() const { return !resolved && !resolvedChoice; }

    // The operator's decision: always resolved; an absent choice ("blank") keeps the old resolvedChoice.
    SuspectStrip copyWith(const Choice& choice) const;

    // The suspect object of the mark JSON: question (1-based), kind word, candidate letters.
    nlohmann::ordered_json toJson() const;

    // Throw VisionJsonTypeError for a member of the wrong kind or a missing "questionIndex".
    static SuspectStrip fromVisionJson(const nlohmann::ordered_json& object);
    // `value` is the engine's member: null (absent) gives an empty list, otherwise an array of objects.
    static std::vector<SuspectStrip> listFromVision(const nlohmann::ordered_json& value);
};

}  // namespace kavrix
