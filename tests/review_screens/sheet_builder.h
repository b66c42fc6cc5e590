/*
 * Builds the sheet, section and suspect-strip values that tests put into the store, filled with
 * plausible defaults so that a test spells out just the fields it is about.
 */
#pragma once

#include "entities/omr_sheet_result.h"

#include <string>
#include <utility>

namespace kavrix::testing {

// A read sheet with a number, a booklet and the given choices, without sections.
inline OmrSheetResult sheetWith(std::string id, ChoiceList choices = {0, 1, std::nullopt}) {
    OmrSheetResult result;
    result.id = std::move(id);
    result.studentName = "Elif Yılmaz";
    result.studentNumber = "1045";
    result.booklet = "A";
    result.choiceCount = 5;
    // Sized while choices still holds its entries: the next statement moves them away.
    result.answerKey = ChoiceList(choices.size(), 0);
    result.detectedChoices = std::move(choices);
    result.engineNote = "OpenCV Multi-Grid";
    return result;
}

inline OmrSectionResult sectionWith(int sectionIndex, ChoiceList choices, std::string name = "Türkçe") {
    // Designated initializers run in written order, so the question count is read before the last
    // one moves choices out.
    return {.sectionIndex = sectionIndex,
            .name = std::move(name),
            .questionCount = static_cast<int>(choices.size()),
            .choiceCount = 5,
            .detectedChoices = std::move(choices)};
}

inline SuspectStrip openStrip(int questionIndex, SuspectKind kind = SuspectKind::doubleMark,
                              std::vector<int> choices = {1, 3}) {
    return {.questionIndex = questionIndex, .kind = kind, .choices = std::move(choices)};
}

}  // namespace kavrix::testing
