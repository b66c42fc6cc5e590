/*
 * Checks how the standard policy turns a list of choices and an answer key into correct, wrong and
 * blank counts and a net score. The key sets how many questions are scored, and the net is correct
 * minus wrong divided by the template's divisor. The table covers lists of unequal length, absent
 * key entries and negative nets; a separate test pins the net's precision.
 */
#include "policies/standard_exam_scoring_policy.h"

#include <gtest/gtest.h>

namespace kavrix {
namespace {

constexpr Choice kBlank = std::nullopt;

struct ScoringCase {
    const char* name;
    ChoiceList key;
    ChoiceList choices;
    double divisor;
    ExamScore expected;
};

// Prints a failing case by its name instead of its raw bytes.
void PrintTo(const ScoringCase& c, std::ostream* os) { *os << c.name; }

class StandardScoring : public ::testing::TestWithParam<ScoringCase> {};

TEST_P(StandardScoring, CountsAgainstTheKey) {
    const ScoringCase& c = GetParam();
    const ExamTemplate examTemplate{.answerKey = c.key, .wrongDivisor = c.divisor};
    const ExamScore score = StandardExamScoringPolicy().evaluate(c.choices, examTemplate);
    EXPECT_EQ(score.correct, c.expected.correct);
    EXPECT_EQ(score.wrong, c.expected.wrong);
    EXPECT_EQ(score.blank, c.expected.blank);
    EXPECT_DOUBLE_EQ(score.net, c.expected.net);
}

// First case traced: 1 against 0 is wrong, 1 and 3 match, the third is blank and the fifth has no
// key entry, so the net is 2 - 1/4 = 1.75. Where the key entry is absent, a mark counts as wrong
// and a blank stays blank, giving 0 - 1/4 = -0.25.
INSTANTIATE_TEST_SUITE_P(
    Cases, StandardScoring,
    ::testing::Values(
        ScoringCase{"ChoicesBeyondTheKeyAreIgnored",
                    {0, 1, 2, 3},
                    {1, 1, kBlank, 3, 4},
                    4,
                    {.blank = 1, .correct = 2, .net = 1.75, .wrong = 1}},
        ScoringCase{"QuestionsBeyondTheChoicesAreBlank",
                    {0, 1, 2, 3, 4},
                    {0, 1, 2},
                    4,
                    {.blank = 2, .correct = 3, .net = 3.0, .wrong = 0}},
        ScoringCase{"AnAbsentKeyEntryMatchesNothing",
                    {kBlank, kBlank},
                    {2, kBlank},
                    4,
                    {.blank = 1, .correct = 0, .net = -0.25, .wrong = 1}},
        ScoringCase{"NetMayBeNegative",
                    ChoiceList(6, 0),
                    ChoiceList(6, 1),
                    4,
                    {.blank = 0, .correct = 0, .net = -1.5, .wrong = 6}},
        ScoringCase{"AnEmptyKeyScoresNothing", {}, {0, 1}, 4, {.blank = 0, .correct = 0, .net = 0.0, .wrong = 0}}),
    [](const ::testing::TestParamInfo<ScoringCase>& info) { return std::string(info.param.name); });

TEST(StandardScoringNet, KeepsTheFullDoubleValue) {
    const ExamTemplate examTemplate{.answerKey = ChoiceList(12, 2), .wrongDivisor = 3};
    const ChoiceList choices{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 0};
    // Compared with exact equality, not EXPECT_DOUBLE_EQ: rounding the net to, say, two decimals
    // would turn 9.333... into 9.33 and fail here.
    EXPECT_EQ(StandardExamScoringPolicy().evaluate(choices, examTemplate).net, 10.0 - 2.0 / 3.0);
}

}  // namespace
}  // namespace kavrix
