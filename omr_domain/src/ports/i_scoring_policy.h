/*
 * Lets callers score a choice list against a template's answer key without knowing the counting
 * rule.
 */
#pragma once

#include "entities/choice.h"
#include "entities/exam_template.h"
#include "policies/exam_score.h"

namespace kavrix {

class IScoringPolicy {
public:
    virtual ~IScoringPolicy() = default;

    virtual ExamScore evaluate(const ChoiceList& choices, const ExamTemplate& examTemplate) const = 0;
};

}  // namespace kavrix
