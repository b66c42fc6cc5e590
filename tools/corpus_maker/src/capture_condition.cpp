/*
 * Turns a capture condition into its word and back, with the switch as the single table of words.
 */
#include "corpus_maker/capture_condition.h"

namespace kavrix::corpus {

std::string_view conditionWord(CaptureCondition condition) {
    switch (condition) {
        case CaptureCondition::scan:
            return "scan";
        case CaptureCondition::photo:
            return "photo";
        case CaptureCondition::hard:
            return "hard";
    }
    return {};
}

std::optional<CaptureCondition> conditionFromWord(std::string_view word) {
    // A new enumerator must join this list as well as the switch, or its word is not recognised.
    for (CaptureCondition condition : {CaptureCondition::scan, CaptureCondition::photo, CaptureCondition::hard}) {
        if (conditionWord(condition) == word) return condition;
    }
    return std::nullopt;
}

}  // namespace kavrix::corpus
