/*
 * Turns the engine's suspect entries into strips, records the operator's decision and writes
 * strips to the mark JSON. listFromVision builds them through fromVisionJson, and copyWith settles
 * them. The same kind words serve reading and writing, so a known word comes out as it went in,
 * while an unknown one comes out as "ambiguous".
 */
#include "entities/suspect_strip.h"

#include "entities/vision_json_members.h"

namespace kavrix {

namespace {

constexpr std::string_view kDoubleWord = "double";
constexpr std::string_view kSuspectWord = "suspect";
constexpr std::string_view kAmbiguousWord = "ambiguous";

}  // namespace

SuspectKind suspectKindFromEngineWord(std::string_view word) {
    if (word == kDoubleWord) return SuspectKind::doubleMark;
    if (word == kSuspectWord) return SuspectKind::faintSecond;
    return SuspectKind::ambiguous;
}

std::string_view suspectKindJsonWord(SuspectKind kind) {
    switch (kind) {
        case SuspectKind::doubleMark:
            return kDoubleWord;
        case SuspectKind::faintSecond:
            return kSuspectWord;
        case SuspectKind::ambiguous:
            break;
    }
    // Shared by ambiguous and any value outside the enum, so a word is always returned.
    return kAmbiguousWord;
}

std::string_view suspectKindRowLabel(SuspectKind kind) {
    switch (kind) {
        case SuspectKind::doubleMark:
            return "Çift İşaret";
        case SuspectKind::faintSecond:
            return "Şüpheli Çift İşaret";
        case SuspectKind::ambiguous:
            break;
    }
    return "Şüpheli";
}

SuspectStrip SuspectStrip::copyWith(const Choice& choice) const {
    SuspectStrip copy = *this;
    // Set even for an absent choice, since leaving the question blank is also a decision and must
    // close the strip.
    copy.resolved = true;
    if (choice) copy.resolvedChoice = choice;
    return copy;
}

nlohmann::ordered_json SuspectStrip::toJson() const {
    auto letters = nlohmann::ordered_json::array();
    // A candidate without a letter is skipped, so the written list can be shorter than choices.
    for (const int choice : choices)
        if (const auto letter = choiceLetter(choice)) letters.push_back(*letter);
    nlohmann::ordered_json object;
    object["question"] = questionIndex + 1;
    object["kind"] = suspectKindJsonWord(kind);
    object["choices"] = std::move(letters);
    return object;
}

SuspectStrip SuspectStrip::fromVisionJson(const nlohmann::ordered_json& object) {
    vision_json::requireObject(object, "suspect");
    // resolved and resolvedChoice keep their defaults, so a strip read from the engine starts
    // open.
    SuspectStrip strip;
    // The one member that must be present, as a default of 0 would point at the first question.
    strip.questionIndex = vision_json::requiredInt(object, "questionIndex");
    strip.kind = suspectKindFromEngineWord(vision_json::optionalText(object, "kind"));
    strip.choices = vision_json::optionalIntList(object, "choices");
    strip.levels = vision_json::optionalRealList(object, "levels");
    return strip;
}

std::vector<SuspectStrip> SuspectStrip::listFromVision(const nlohmann::ordered_json& value) {
    const auto& elements = vision_json::optionalArray(value, "suspects");
    std::vector<SuspectStrip> strips;
    strips.reserve(elements.size());
    for (const auto& element : elements) strips.push_back(fromVisionJson(element));
    return strips;
}

}  // namespace kavrix
