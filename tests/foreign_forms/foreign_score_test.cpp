#include <gtest/gtest.h>

#include "foreign_score.h"

namespace kavrix::bench {
namespace {

using nlohmann::json;

// Four questions asked: A (single), blank, AC (double), D (single, drawn faint); a fifth
// printed one is not asked.
json truth() {
    return {{"file", "x.jpg"},
            {"questions", 4},
            {"choices", 5},
            {"answers", {"A", "", "AC", "D"}},
            {"marks", {"single", "blank", "double", "faint"}},
            {"student_number", "1234"},
            {"booklet", "B"}};
}

json suspect(int question, const char* kind) {
    return {{"questionIndex", question}, {"kind", kind}, {"choices", json::array()}, {"levels", json::array()}};
}

struct Expected {
    long singleRight, blankRight, multiRight, silent, correctFlagged, failedRuns, multiAsDouble;
    std::vector<std::string> misreads;  // "*" where the question is listed in suspects
};

struct Case {
    const char* name;
    json answer;
    Expected expected;
};

TEST(ForeignScoreTest, CountsEachQuestionByTheRealSetsRule) {
    const Case cases[] = {
        {"all right, the double flagged as double",
         {{"status", "ok"}, {"detectedChoices", {0, nullptr, nullptr, 3}}, {"suspects", {suspect(2, "double")}}},
         {2, 1, 1, 0, 0, 0, 1, {}}},
        // A double read as one of its letters without a flag is the worst case: silent.
        {"double read as A unflagged",
         {{"status", "ok"}, {"detectedChoices", {0, nullptr, 0, 3}}},
         {2, 1, 0, 1, 0, 0, 0, {"Q3:AC>A"}}},
        // A wrong letter that is flagged is not silent; a right one that is flagged is a false flag.
        {"wrong but flagged, right but flagged",
         {{"status", "ok"},
          {"detectedChoices", {1, nullptr, nullptr, 3}},
          {"suspects", {suspect(0, "suspect"), suspect(2, "suspect"), suspect(3, "suspect")}}},
         {1, 1, 1, 0, 1, 0, 0, {"Q1:A>B*"}}},
        // Choices as sections only, one short: the missing last one reads as blank, so wrong.
        {"sections only and short",
         {{"status", "ok"},
          {"sections", {{{"detectedChoices", {0, nullptr}}}, {{"detectedChoices", {nullptr}}}}},
          {"suspects", {suspect(2, "double")}}},
         {1, 1, 1, 1, 0, 0, 1, {"Q4:D>-"}}},
        // true is no choice index, 7 no letter: both wrong; a mark read on a blank is wrong too.
        {"choices that are no letters",
         {{"status", "ok"}, {"detectedChoices", {true, 2, nullptr, 7}}, {"suspects", {suspect(2, "double")}}},
         {0, 0, 1, 3, 0, 0, 1, {"Q1:A>true", "Q2:->C", "Q4:D>7"}}},
        {"a failed run is not silent",
         {{"status", "form_not_found"}, {"detectedChoices", {0, nullptr, nullptr, 3}}},
         {0, 0, 0, 0, 0, 1, 0, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ForeignScore score;
        score.add(truth(), c.answer);
        EXPECT_EQ(score.questions, 4);
        EXPECT_EQ(score.single.total, 2);
        EXPECT_EQ(score.single.right, c.expected.singleRight);
        EXPECT_EQ(score.blank.right, c.expected.blankRight);
        EXPECT_EQ(score.multi.right, c.expected.multiRight);
        EXPECT_EQ(score.silent, c.expected.silent);
        EXPECT_EQ(score.correctFlagged, c.expected.correctFlagged);
        EXPECT_EQ(score.failedRuns, c.expected.failedRuns);
        EXPECT_EQ(score.multiAsDouble, c.expected.multiAsDouble);
        EXPECT_EQ(score.misreads, c.expected.misreads);
    }
}

TEST(ForeignScoreTest, MarksKindsAndIdentityAreCountedApart) {
    ForeignScore score;
    score.add(truth(), {{"status", "ok"},
                        {"detectedChoices", {0, nullptr, nullptr, nullptr}},
                        {"suspects", {suspect(2, "double")}},
                        {"studentNumber", ""},
                        {"detectedFields", {{{"kind", "studentNumber"}, {"value", " 12 34 "}}}},
                        {"booklet", "C"}});
    EXPECT_EQ(score.misreads, std::vector<std::string>{"Q4:D>-"});
    EXPECT_EQ(score.byMark["faint"].right, 0);
    EXPECT_EQ(score.byMark["faint"].total, 1);
    EXPECT_EQ(score.byMark["single"].right, 1);
    EXPECT_EQ(score.studentNumber.right, 1) << "read from the fields, blanks ignored";
    EXPECT_EQ(score.booklet.right, 0);
    EXPECT_EQ(score.booklet.total, 1);

    ForeignScore failed;
    failed.add(truth(), json(), "exit 2");
    EXPECT_EQ(failed.failures.at("exit 2"), 1);
    EXPECT_EQ(failed.failedQuestions, 4);
    EXPECT_EQ(failed.studentNumber.total, 0) << "a failed run reads no identity";
    score += failed;
    EXPECT_EQ(score.sheets, 2);
    EXPECT_EQ(score.byMark["faint"].total, 2);
}

// The app keeps only the answer's own number: one found only among rival grids is read but not
// given, and a number given wrong is what must never happen.
TEST(ForeignScoreTest, ANumberGivenIsCountedApartFromOneOnlyAmongTheGrids) {
    const json rivals = {{{"kind", "studentNumber"}, {"value", "1234"}}, {{"kind", "studentNumber"}, {"value", "99"}}};
    struct NumberCase {
        const char* name;
        json number;
        long right, given, wrong;
    };
    const std::vector<NumberCase> cases{
        {"left to the operator among rival grids", "", 1, 0, 0},
        {"given right, blanks ignored", "12 34", 1, 1, 0},
        {"given wrong although a grid holds it", "99", 0, 0, 1},
    };
    for (const NumberCase& c : cases) {
        ForeignScore score;
        score.add(truth(), {{"status", "ok"},
                            {"detectedChoices", {0, nullptr, nullptr, 3}},
                            {"studentNumber", c.number},
                            {"detectedFields", rivals}});
        EXPECT_EQ(score.studentNumber.right, c.right) << c.name;
        EXPECT_EQ(score.studentNumberGiven, c.given) << c.name;
        EXPECT_EQ(score.studentNumberWrong, c.wrong) << c.name;
        ForeignScore sum;
        sum += score;
        EXPECT_EQ(sum.studentNumberGiven, c.given) << c.name << ", summed";
        EXPECT_EQ(sum.studentNumberWrong, c.wrong) << c.name << ", summed";
    }
}

TEST(ForeignScoreTest, TheAnswerIsTheLastNonEmptyLineOfTheOutput) {
    EXPECT_EQ(engineAnswer("log line\n  {\"status\":\"ok\"}  \n\n")["status"], "ok");
    EXPECT_TRUE(engineAnswer("{\"status\":\"ok\"}\nnot json\n").is_null());
    EXPECT_TRUE(engineAnswer("[1,2]\n").is_null());
    EXPECT_TRUE(engineAnswer("").is_null());
}

}  // namespace
}  // namespace kavrix::bench
