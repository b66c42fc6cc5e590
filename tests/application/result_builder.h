#pragma once

#include <string>

#include "entities/omr_sheet_result.h"

namespace kavrix::test {

// A clean, complete sheet: number and booklet present, no suspects, four choices of which one
// is blank.
inline OmrSheetResult cleanSheet(const std::string& id, const std::string& name = "Elif Yılmaz") {
    OmrSheetResult result;
    result.id = id;
    result.studentName = name;
    result.studentNumber = "1001";
    result.booklet = "A";
    result.processingMs = 400;
    result.detectedChoices = {0, 1, std::nullopt, 3};
    result.answerKey = {0, 1, 2, 3};
    result.choiceCount = 5;
    return result;
}

}  // namespace kavrix::test
