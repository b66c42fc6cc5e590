/*
 * Copies a section with new choices and writes it as JSON. The counts, the answer string and the
 * answers object are computed from detectedChoices at each call, so they follow a replaced list,
 * while questionCount is written as stored.
 */
#include "entities/omr_section_result.h"

#include "entities/mark_json.h"

namespace kavrix {

OmrSectionResult OmrSectionResult::copyWith(ChoiceList choices) const {
    OmrSectionResult copy = *this;
    copy.detectedChoices = std::move(choices);
    return copy;
}

nlohmann::ordered_json OmrSectionResult::toJson() const {
    nlohmann::ordered_json object;
    object["sectionIndex"] = sectionIndex;
    object["name"] = name;
    object["questionCount"] = questionCount;
    object["choiceCount"] = choiceCount;
    object["markedCount"] = markedCount();
    object["blankCount"] = emptyCount();
    object["answersString"] = answersString();
    object["answers"] = answersToJson(answersMap());
    return object;
}

}  // namespace kavrix
