/*
 * Checks the JSON export of a sheet: which members appear, in which order, and how counts and
 * letters are derived. Answers stand either at the top level or inside sections, never in both
 * places. Stored indices count from 0, while exported question numbers count from 1 and choices
 * become letters. Suspect strips and doubtful columns are exported only while they are unresolved.
 */
#include "entities/omr_sheet_result.h"

#include <gtest/gtest.h>

namespace kavrix {
namespace {

using Json = nlohmann::ordered_json;

OmrSheetResult bareSheet() { return {.id = "s1", .studentNumber = "7", .booklet = "A", .choiceCount = 5}; }

// ordered_json keeps members in the order of insertion, so the returned list can be compared for
// order as well as content.
std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

TEST(MarkJson, ASheetWithoutSectionsHasAnswersAndNoSections) {
    OmrSheetResult sheet = bareSheet();
    sheet.detectedChoices = {0, std::nullopt, 9};
    const Json json = sheet.toMarkJson("t", "T");

    EXPECT_EQ(json["gridCount"], 0);
    EXPECT_FALSE(json.contains("sections"));
    // Choice 0 becomes "A". Choice 9 lies outside the five choices of the sheet, so it is written
    // as null like a blank, but its question still counts towards the three.
    EXPECT_EQ(json["answers"], Json::parse(R"({"1": "A", "2": null, "3": null})"));
    EXPECT_EQ(json["questionCount"], 3);
}

TEST(MarkJson, ASheetWithSectionsHasSectionsAndNoTopLevelAnswers) {
    OmrSheetResult sheet = bareSheet();
    // The section states 9 questions but lists only two choices. markedCount and blankCount follow
    // the list, giving 1 and 1, and choice 3 becomes "D".
    sheet.sections = {
        {.sectionIndex = 4, .name = "Fen", .questionCount = 9, .choiceCount = 4, .detectedChoices = {std::nullopt, 3}}};
    const Json json = sheet.toMarkJson("t", "T");

    EXPECT_FALSE(json.contains("answers"));
    EXPECT_EQ(json["gridCount"], 1);
    // The stored question count of the section, not its choice list's length.
    EXPECT_EQ(json["sections"], Json::parse(R"([{"sectionIndex": 4, "name": "Fen", "questionCount": 9,
        "choiceCount": 4, "markedCount": 1, "blankCount": 1, "answersString": "-D",
        "answers": {"1": null, "2": "D"}}])"));
}

TEST(MarkJson, EmptyOptionalMembersAreLeftOut) {
    OmrSheetResult sheet = bareSheet();
    sheet.tcKimlikNo = "";
    sheet.qrCode = "";
    const Json json = sheet.toMarkJson("t", "T");

    // tcKimlikNo and qrCode are missing although they were set, since an empty string counts as
    // absent. studentName is just as empty but stays, as it is not optional in the export.
    const std::vector<std::string> expectedKeys{
        "id",          "templateId",       "templateTitle",  "studentNumber", "studentName",
        "booklet",     "gridCount",        "questionCount",  "choiceCount",   "markedCount",
        "blankCount",  "suspectQuestions", "suspectDetails", "answersString", "answers",
        "processingMs"};
    EXPECT_EQ(keysOf(json), expectedKeys);
}

// With no detected choices the counts fall back to the score: 3 + 2 + 1 = 6 questions, of which 3
// + 2 = 5 are marked and 1 is blank.
TEST(MarkJson, WithoutChoicesTheQuestionCountComesFromTheStoredScore) {
    OmrSheetResult sheet = bareSheet();
    sheet.correctCount = 3;
    sheet.wrongCount = 2;
    sheet.blankCount = 1;
    const Json json = sheet.toMarkJson("t", "T");
    EXPECT_EQ(json["questionCount"], 6);
    EXPECT_EQ(json["markedCount"], 5);
    EXPECT_EQ(json["blankCount"], 1);
}

TEST(MarkJson, OnlyOpenStripsAreListedWithTheirLetterCandidates) {
    OmrSheetResult sheet = bareSheet();
    const SuspectStrip resolved{.questionIndex = 0, .resolved = true, .kind = SuspectKind::doubleMark};
    // Index 11 is exported as question 12. Choice 1 becomes "B", while choice 7 has no letter on a
    // sheet with five choices and is dropped from the candidates.
    const SuspectStrip faint{.questionIndex = 11, .kind = SuspectKind::faintSecond, .choices = {1, 7}};
    sheet.suspectStrips = {resolved, faint};
    const Json json = sheet.toMarkJson("t", "T");

    EXPECT_EQ(json["suspectQuestions"], Json::parse("[12]"));
    EXPECT_EQ(json["suspectDetails"], Json::parse(R"([{"question": 12, "kind": "suspect", "choices": ["B"]}])"));

    sheet.suspectStrips = {resolved};
    const Json none = sheet.toMarkJson("t", "T");
    // With no open strip left, both members remain as empty arrays, so a reader of the export can
    // rely on finding them.
    EXPECT_EQ(none["suspectQuestions"], Json::array());
    EXPECT_EQ(none["suspectDetails"], Json::array());
}

TEST(MarkJson, SuspectKindsUseTheirWords) {
    const std::pair<SuspectKind, const char*> cases[]{{SuspectKind::doubleMark, "double"},
                                                      {SuspectKind::faintSecond, "suspect"},
                                                      {SuspectKind::ambiguous, "ambiguous"}};
    for (const auto& [kind, word] : cases) EXPECT_EQ(SuspectStrip{.kind = kind}.toJson()["kind"], word);
}

TEST(MarkJson, AFieldWithoutDoubtfulColumnsHasNoSuspectColumns) {
    const OmrDetectedField plain{
        .kind = "booklet", .label = "Kitapçık", .value = "A", .columns = 1, .rows = 4, .markedCount = 1};
    EXPECT_EQ(plain.toJson(), Json::parse(R"({"kind": "booklet", "label": "Kitapçık", "value": "A",
        "columns": 1, "rows": 4, "markedCount": 1})"));

    // Differs from the plain field in its suspect column alone, so the comparison after resolving
    // shows that nothing else in the export depends on the doubt.
    OmrDetectedField doubtful = plain;
    doubtful.suspectColumns = {0};
    EXPECT_EQ(doubtful.toJson()["suspectColumns"], Json::parse("[0]"));

    // Settled by the operator, the doubt leaves the export like a resolved suspect question.
    doubtful.resolved = true;
    EXPECT_EQ(doubtful.toJson(), plain.toJson());
}

TEST(MarkJson, HoldsNoScoresPathsOrCorners) {
    // The score, flag, path and corners get real values, so their absence cannot be explained by
    // empty members being left out.
    OmrSheetResult sheet = bareSheet();
    sheet.netScore = 3.25;
    sheet.synced = true;
    sheet.imagePath = "/a.jpg";
    sheet.paperCorners = std::vector<double>(8, 0.0);
    // Searching the dumped text finds a name at any depth, not just among the top-level members.
    const std::string text = sheet.toMarkJson("t", "T").dump();
    for (const char* absent : {"netScore", "correctCount", "synced", "imagePath", "paperCorners", "engineNote"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;
}

}  // namespace
}  // namespace kavrix
