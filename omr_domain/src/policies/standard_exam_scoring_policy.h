#pragma once

#include "ports/i_scoring_policy.h"

namespace kavrix {

// Counts correct, wrong and blank questions over the answer key; suspect strips play no part.
class StandardExamScoringPolicy : public IScoringPolicy {
public:
    // Reads only answerKey and wrongDivisor of the template.
    ExamScore evaluate(const ChoiceList& choices, const ExamTemplate& examTemplate) const override;
};

}  // namespace kavrix
