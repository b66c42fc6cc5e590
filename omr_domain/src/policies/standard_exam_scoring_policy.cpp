#include "policies/standard_exam_scoring_policy.h"

namespace kavrix {

ExamScore StandardExamScoringPolicy::evaluate(const ChoiceList& choices, const ExamTemplate& examTemplate) const {
    ExamScore score;
    const ChoiceList& key = examTemplate.answerKey;
    for (std::size_t i = 0; i < key.size(); ++i) {
        // Questions beyond the choice list are blank; choices beyond the key are ignored.
        const Choice choice = i < choices.size() ? choices[i] : Choice{};
        if (!choice)
            ++score.blank;
        else if (key[i] && *choice == *key[i])
            ++score.correct;
        else
            ++score.wrong;
    }
    score.net = score.correct - score.wrong / examTemplate.wrongDivisor;
    return score;
}

}  // namespace kavrix
