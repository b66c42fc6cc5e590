/*
 * Checks the store's own state: the built-in templates, the order of results, the totals, and the
 * edits an operator makes to a sheet. Edits name a sheet by id; the store puts a changed object in
 * its place and notifies, so a test fetches the sheet again after an edit instead of reusing an
 * old pointer. ChangeCounter tells how many notifications an operation caused, and take() resets
 * it between steps. Choices and question indexes count from 0, so choice 4 is E, and a score is
 * the correct count minus the wrong count over the divisor.
 */
#include "bootstrap/kavrix_store.h"
#include "change_counter.h"

#include <QVariant>

#include <gtest/gtest.h>

namespace kavrix {
namespace {

using testing::ChangeCounter;

constexpr Choice kBlank = std::nullopt;

OmrSheetResult sheet(std::string id) {
    return {.id = std::move(id), .studentNumber = "1", .booklet = "A", .choiceCount = 5};
}

class StoreTest : public ::testing::Test {
protected:
    KavrixStore _store;
    ChangeCounter _changes{_store};
};

TEST_F(StoreTest, StartsWithTheBuiltInTemplatesAndNoResults) {
    // The initial template is the second in the list, not the first.
    EXPECT_EQ(_store.activeTemplate().templateId, "fizik-ktt04");
    EXPECT_EQ(_store.themeMode(), KavrixStore::ThemeMode::light);
    EXPECT_TRUE(_store.results().empty());
    // With no results there is nothing to divide by; the average is 0.
    EXPECT_EQ(_store.averageProcessingMs(), 0);
    EXPECT_EQ(_store.suspectCount(), 0);
    EXPECT_EQ(_store.totalMarks(), 0);
    EXPECT_TRUE(_store.webhookUrl().isEmpty());

    const auto templates = _store.templates();
    // Stops the test on another size, because the loop below uses the same index for the three
    // expected entries.
    ASSERT_EQ(templates.size(), 3u);
    struct Expected {
        const char* id;
        FormFamily family;
        int questions;
        int choices;
        const char* paper;
        double divisor;
        std::string key;
    };
    // Builds a key from its repeated pattern: "BECAD" eight times gives 40 letters, one for each
    // of the 40 questions.
    auto repeat = [](const std::string& part, int times) {
        std::string text;
        for (int i = 0; i < times; ++i) text += part;
        return text;
    };
    const Expected expected[]{{"tyt-sr1800", FormFamily::sekonicTiming, 40, 5, "A4 Pembe", 4, repeat("BECAD", 8)},
                              {"fizik-ktt04", FormFamily::kttFiducial, 30, 5, "A5 Fotokopi", 4, repeat("BDACE", 6)},
                              {"lgs-omr97", FormFamily::kttTiming, 20, 4, "A5 Turuncu", 3, repeat("BCDA", 5)}};
    for (std::size_t i = 0; i < templates.size(); ++i) {
        SCOPED_TRACE(expected[i].id);
        EXPECT_EQ(templates[i].templateId, expected[i].id);
        EXPECT_EQ(templates[i].formFamily, expected[i].family);
        EXPECT_EQ(templates[i].questionCount, expected[i].questions);
        EXPECT_EQ(templates[i].choiceCount, expected[i].choices);
        EXPECT_EQ(templates[i].paperLabel, expected[i].paper);
        EXPECT_EQ(templates[i].wrongDivisor, expected[i].divisor);
        EXPECT_EQ(answersStringOf(templates[i].answerKey), expected[i].key);
    }
    EXPECT_EQ(templates[0].templateTitle, "TYT / AYT Genel (SR-1800)");
    EXPECT_EQ(templates[1].templateTitle, "11. Sınıf Fizik KTT-04");
    EXPECT_EQ(templates[2].templateTitle, "LGS Sayısal (OMR-97)");
}

TEST_F(StoreTest, SelectingATemplateNotifiesOnlyOnAChange) {
    _store.selectTemplate("fizik-ktt04");
    EXPECT_EQ(_changes.take(), 0);

    _store.selectTemplate("lgs-omr97");
    EXPECT_EQ(_changes.take(), 1);
    EXPECT_EQ(_store.activeTemplate().templateId, "lgs-omr97");

    // An unknown id is stored and notified like a known one. The active template then falls back
    // to the first in the list, not to the one that was active before.
    _store.selectTemplate("missing");
    EXPECT_EQ(_changes.take(), 1);
    EXPECT_EQ(_store.activeTemplateId(), "missing");
    EXPECT_EQ(_store.activeTemplate().templateId, "tyt-sr1800");
}

TEST_F(StoreTest, AnAddedTemplateGoesFirstAndBecomesActive) {
    const auto before = _store.templates();
    const ExamTemplate added{.templateId = "tpl-1", .templateTitle = "Yeni", .answerKey = {0}};
    _store.addTemplate(added);
    // The same template a second time is not recognised as a duplicate: three built-in templates
    // and two added ones make five.
    _store.addTemplate(added);

    EXPECT_EQ(_changes.take(), 2);
    EXPECT_EQ(_store.templates().size(), 5u);
    EXPECT_EQ(_store.templates().front(), added);
    EXPECT_EQ(_store.activeTemplate(), added);
    EXPECT_EQ(before.size(), 3u);
}

TEST_F(StoreTest, ResultsAreInsertedNewestFirst) {
    _store.addResult(sheet("r0"));
    EXPECT_EQ(_changes.take(), 1);
    const SheetResultList before = _store.results();

    // An empty batch changes nothing and stays silent.
    _store.addResults({});
    EXPECT_EQ(_changes.take(), 0);

    _store.addResults({sheet("r1"), sheet("r2")});
    EXPECT_EQ(_changes.take(), 1);

    std::vector<std::string> ids;
    for (const SheetResultPtr& result : _store.results()) ids.push_back(result->id);
    // The newer batch stands before the older sheet but keeps its own order inside, so r1 comes
    // before r2.
    EXPECT_EQ(ids, (std::vector<std::string>{"r1", "r2", "r0"}));
    // The list fetched earlier is a snapshot that later additions do not reach.
    EXPECT_EQ(before.size(), 1u);
    EXPECT_EQ(_store.resultCount(), 3);
    EXPECT_EQ(_store.resultById("r2")->id, "r2");
    EXPECT_EQ(_store.resultById("nope"), nullptr);
}

TEST(StoreAverage, RoundsHalvesAwayFromZero) {
    // 10 and 11 average 10.5 and give 11, and 1 and 2 average 1.5 and give 2. Away from a half the
    // nearer number wins: 31 / 3 is about 10.33 and gives 10.
    const std::pair<std::vector<int>, int> cases[]{
        {{10, 11}, 11}, {{10, 10, 11}, 10}, {{1, 2}, 2}, {{0, 0, 1}, 0}, {{7}, 7}};
    for (const auto& [times, expected] : cases) {
        // A fresh store for each case, so that the times of the case before do not count.
        KavrixStore store;
        for (std::size_t i = 0; i < times.size(); ++i) {
            OmrSheetResult result = sheet("r" + std::to_string(i));
            result.processingMs = times[i];
            store.addResult(result);
        }
        EXPECT_EQ(store.averageProcessingMs(), expected) << ::testing::PrintToString(times);
    }
}

TEST_F(StoreTest, CountsSuspectSheetsAndMarks) {
    OmrSheetResult clean = sheet("a");
    clean.detectedChoices = {0, kBlank, 2};
    OmrSheetResult noBooklet = sheet("b");
    noBooklet.booklet = "?";
    noBooklet.correctCount = 4;
    noBooklet.wrongCount = 1;
    OmrSheetResult openStrip = sheet("c");
    openStrip.suspectStrips = {{.questionIndex = 0}};
    _store.addResults({clean, noBooklet, openStrip});

    // The sheet with booklet "?" and the one with an open strip; the first sheet has neither.
    EXPECT_EQ(_store.suspectCount(), 2);
    // The first sheet has two marked answers and one blank. The second has no choices, so its 4
    // correct and 1 wrong stand in for them; the third adds nothing.
    EXPECT_EQ(_store.totalMarks(), 2 + 5);
}

TEST_F(StoreTest, TheQmlSideSeesTheSimpleValuesButNeverTheToken) {
    _store.updateWebhook("  gizli  ", " https://okul.example/omr/webhook ");
    EXPECT_EQ(_changes.take(), 1);
    EXPECT_EQ(_store.webhookUrl(), "https://okul.example/omr/webhook");
    EXPECT_EQ(_store.webhookToken(), "gizli");

    // Equal values notify all the same, unlike the template and the theme, which stay silent when
    // nothing changes.
    _store.updateWebhook("gizli", "https://okul.example/omr/webhook");
    EXPECT_EQ(_changes.take(), 1);

    EXPECT_EQ(_store.property("webhookUrl").toString(), "https://okul.example/omr/webhook");
    EXPECT_EQ(_store.property("activeTemplateId").toString(), "fizik-ktt04");
    EXPECT_EQ(_store.property("resultCount").toInt(), 0);
    // Qt answers an unknown property name with an invalid QVariant, so this shows that the token
    // is not exposed under that name.
    EXPECT_FALSE(_store.property("webhookToken").isValid());
}

TEST_F(StoreTest, ThemeModeNotifiesOnlyOnAChange) {
    _store.setThemeMode(KavrixStore::ThemeMode::light);
    EXPECT_EQ(_changes.take(), 0);
    _store.setThemeMode(KavrixStore::ThemeMode::dark);
    EXPECT_EQ(_changes.take(), 1);
    EXPECT_EQ(_store.property("themeMode").value<KavrixStore::ThemeMode>(), KavrixStore::ThemeMode::dark);
}

TEST_F(StoreTest, EditsOfAnUnknownSheetDoNothing) {
    _store.addResult(sheet("r0"));
    _changes.take();
    const SheetResultPtr before = _store.results().front();

    // The first argument is the new choice and the second the question; the section edit below
    // takes the section as its last argument.
    _store.updateQuestionChoice(1, 0, "missing");
    _store.updateSectionQuestionChoice(1, 0, "missing", 0);
    _store.updateSheetMetadata("missing",
                               {.studentNumber = "9", .studentName = "Ad", .booklet = "B", .tcKimlikNo = QString("1")});

    EXPECT_EQ(_changes.count(), 0);
    // Compares pointers: the sheet was not even replaced by an equal copy.
    EXPECT_EQ(_store.results().front(), before);
}

// Two sections of 3 and 2 questions, key ABCDE, one open strip on sheet question 4 (0-based).
class SectionedSheetTest : public StoreTest {
protected:
    void SetUp() override {
        OmrSheetResult result = sheet("s");
        // The answers are given in the sections alone; the sheet's own list stays empty until an
        // edit fills it.
        result.sections = {
            {.sectionIndex = 1, .name = "Türkçe", .questionCount = 3, .choiceCount = 5, .detectedChoices = {0, 1, 2}},
            {.sectionIndex = 2, .name = "Fen", .questionCount = 2, .choiceCount = 5, .detectedChoices = {3, kBlank}}};
        result.answerKey = {0, 1, 2, 3, 4};
        result.correctCount = 4;
        result.blankCount = 1;
        result.netScore = 4;
        result.synced = true;
        // Strip 0 belongs to question 4 and strip 1 to question 3. The tests pick strips by their
        // place in this list, not by question number.
        result.suspectStrips = {{.questionIndex = 4, .kind = SuspectKind::doubleMark, .choices = {1, 4}},
                                {.questionIndex = 3}};
        _store.addResult(result);
        _changes.take();
    }

    SheetResultPtr current() const { return _store.resultById("s"); }
};

TEST_F(SectionedSheetTest, AQuestionChoiceLandsInItsSectionAndRescores) {
    // Question 4 of the sheet lies past the 3 questions of the first section, so it is question 4
    // - 3 = 1 of the second one.
    _store.updateQuestionChoice(1, 4, "s");
    EXPECT_EQ(_changes.take(), 1);

    const SheetResultPtr result = current();
    EXPECT_EQ(result->sections[0].detectedChoices, (ChoiceList{0, 1, 2}));
    EXPECT_EQ(result->sections[1].detectedChoices, (ChoiceList{3, 1}));
    // The sheet's own list now holds the answers of all sections one after the other.
    EXPECT_EQ(result->detectedChoices, (ChoiceList{0, 1, 2, 3, 1}));
    EXPECT_TRUE(result->suspectStrips[0].resolved);
    EXPECT_EQ(result->suspectStrips[0].resolvedChoice, 1);
    EXPECT_TRUE(result->suspectStrips[1].isOpen());
    // Key E on question 5, divisor 4 of the active template.
    EXPECT_EQ(result->correctCount, 4);
    EXPECT_EQ(result->wrongCount, 1);
    EXPECT_EQ(result->blankCount, 0);
    // Four correct and one wrong: 4 - 1/4 = 3.75.
    EXPECT_DOUBLE_EQ(result->netScore, 3.75);
    EXPECT_TRUE(result->synced);
}

TEST_F(SectionedSheetTest, AQuestionPastTheEndChangesNoChoiceButRescoresAndResolves) {
    OmrSheetResult stale = *current();
    stale.id = "p";
    // A wrong score on purpose: if the edit did not rescore, these zeros would still be there at
    // the end.
    stale.correctCount = 0;
    stale.netScore = 0.0;
    stale.suspectStrips.push_back({.questionIndex = 5});
    _store.addResult(stale);
    _changes.take();

    // The sheet has questions 0 to 4, so there is no answer to change at 5. The strip with that
    // index is settled nevertheless.
    _store.updateQuestionChoice(2, 5, "p");
    EXPECT_EQ(_changes.take(), 1);
    const SheetResultPtr result = _store.resultById("p");
    EXPECT_EQ(result->effectiveChoices(), (ChoiceList{0, 1, 2, 3, kBlank}));
    EXPECT_EQ(result->correctCount, 4);
    // Recomputed from the choices: four correct and one blank, with nothing to take off.
    EXPECT_DOUBLE_EQ(result->netScore, 4.0);
    EXPECT_TRUE(result->suspectStrips[2].resolved);
    EXPECT_TRUE(result->suspectStrips[0].isOpen());
}

TEST_F(SectionedSheetTest, ASectionChoiceResolvesItsQuestionAndKeepsTheScore) {
    // Choice 4 for question 1 of the section whose sectionIndex is 2. The first section has 3
    // questions, so this is sheet question 3 + 1 = 4, the one strip 0 waits for.
    _store.updateSectionQuestionChoice(4, 1, "s", 2);
    EXPECT_EQ(_changes.take(), 1);

    const SheetResultPtr result = current();
    EXPECT_EQ(result->sections[1].detectedChoices, (ChoiceList{3, 4}));
    EXPECT_EQ(result->detectedChoices, (ChoiceList{0, 1, 2, 3, 4}));
    EXPECT_TRUE(result->suspectStrips[0].resolved);
    EXPECT_EQ(result->suspectStrips[0].resolvedChoice, 4);
    // The score is the stored one from the setup and still counts a blank, although the marks
    // counted below already show five answers and no empty one.
    EXPECT_EQ(result->correctCount, 4);
    EXPECT_EQ(result->wrongCount, 0);
    EXPECT_EQ(result->blankCount, 1);
    EXPECT_DOUBLE_EQ(result->netScore, 4.0);
    EXPECT_EQ(result->markedCount(), 5);
    EXPECT_EQ(result->emptyCount(), 0);
    // The bar separates the sections.
    EXPECT_EQ(result->answersString(), "ABC|DE");
    EXPECT_TRUE(result->synced);
}

TEST_F(SectionedSheetTest, ASectionQuestionThatDoesNotExistResolvesNoStrip) {
    // Question 3 of the 3-question first section would be sheet question 3, which belongs to section 2.
    _store.updateSectionQuestionChoice(0, 3, "s", 1);
    EXPECT_EQ(_changes.take(), 1);
    EXPECT_TRUE(current()->suspectStrips[1].isOpen());
    EXPECT_EQ(current()->effectiveChoices(), (ChoiceList{0, 1, 2, 3, kBlank}));

    // No section has the index 9; the outcome is the same, a notification and no change to the
    // choices.
    _store.updateSectionQuestionChoice(0, 0, "s", 9);
    EXPECT_EQ(_changes.take(), 1);
    EXPECT_TRUE(current()->suspectStrips[1].isOpen());
}

TEST_F(StoreTest, AResultWithoutItsOwnKeyIsRescoredAgainstTheActiveTemplate) {
    _store.selectTemplate("lgs-omr97");  // key BCDA.., divisor 3
    OmrSheetResult result = sheet("k");
    result.detectedChoices = {1, 2, 0};
    _store.addResult(result);

    // Takes back the third answer. The key starts B, C, D, which is 1, 2, 3, so the two remaining
    // answers are correct.
    _store.updateQuestionChoice(kBlank, 2, "k");
    const SheetResultPtr scored = _store.resultById("k");
    EXPECT_EQ(scored->correctCount, 2);
    EXPECT_EQ(scored->wrongCount, 0);
    // The score runs over all 20 questions of the key: 20 minus the 2 answered ones are blank,
    // including the 17 the sheet has no entry for.
    EXPECT_EQ(scored->blankCount, 18);
    EXPECT_DOUBLE_EQ(scored->netScore, 2.0);

    // A where the key has D: one wrong answer, which costs a third of a point with divisor 3.
    _store.updateQuestionChoice(0, 2, "k");
    EXPECT_EQ(_store.resultById("k")->wrongCount, 1);
    EXPECT_DOUBLE_EQ(_store.resultById("k")->netScore, 2.0 - 1.0 / 3.0);
}

TEST_F(StoreTest, WithoutChoicesTheStoredScoreStays) {
    OmrSheetResult result = sheet("e");
    result.correctCount = 3;
    result.wrongCount = 1;
    result.blankCount = 2;
    result.netScore = 2.75;
    result.suspectStrips = {{.questionIndex = 0}};
    _store.addResult(result);

    // The sheet has neither choices nor sections, so there is nothing to score from. Rescoring
    // would turn the stored counts into blanks; instead they stay, and the edit settles the strip
    // without adding an answer.
    _store.updateQuestionChoice(1, 0, "e");
    const SheetResultPtr kept = _store.resultById("e");
    EXPECT_EQ(kept->correctCount, 3);
    EXPECT_EQ(kept->wrongCount, 1);
    EXPECT_EQ(kept->blankCount, 2);
    EXPECT_DOUBLE_EQ(kept->netScore, 2.75);
    EXPECT_TRUE(kept->detectedChoices.empty());
    EXPECT_TRUE(kept->suspectStrips[0].resolved);
}

TEST_F(StoreTest, MetadataIsTrimmedAndUnsyncsTheSheet) {
    OmrSheetResult result = sheet("m");
    result.synced = true;
    result.tcKimlikNo = "11111111110";
    _store.addResult(result);
    _changes.take();

    // No tcKimlikNo is given here, which means leave it alone: the stored one is still there
    // below.
    _store.updateSheetMetadata("m", {.studentNumber = " 0042\t", .studentName = "  Çağla Öz ", .booklet = " B "});
    EXPECT_EQ(_changes.take(), 1);
    SheetResultPtr edited = _store.resultById("m");
    EXPECT_EQ(edited->booklet, "B");
    EXPECT_EQ(edited->studentName, "Çağla Öz");
    EXPECT_EQ(edited->studentNumber, "0042");
    EXPECT_EQ(edited->tcKimlikNo, "11111111110");
    EXPECT_FALSE(edited->synced);

    _store.updateSheetMetadata(
        "m", {.studentNumber = "0042", .studentName = "Çağla Öz", .booklet = "B", .tcKimlikNo = QString("   ")});
    // A value of nothing but blanks is given and trimmed, so it clears the field. This is how an
    // edit can tell clearing from leaving alone.
    EXPECT_EQ(_store.resultById("m")->tcKimlikNo, "");
}

TEST_F(StoreTest, SavingTheIdentitySettlesItsDoubtsAndTheSheetNoLongerCountsAsSuspect) {
    OmrSheetResult result = sheet("d");
    result.studentNumber = "0123456789";
    // Columns count from 0, so column 9 is the tenth and last digit.
    result.detectedFields = {{.kind = "studentNumber", .value = "0123456789", .columns = 10, .suspectColumns = {9}},
                             {.kind = "booklet", .value = "A", .columns = 1, .suspectColumns = {0}}};
    _store.addResult(result);
    _store.addResult(sheet("clean"));
    EXPECT_EQ(_store.suspectCount(), 1);

    // The operator corrects the doubtful last digit.
    _store.updateSheetMetadata("d", {.studentNumber = "0123456788", .studentName = "", .booklet = "A"});
    const SheetResultPtr saved = _store.resultById("d");
    EXPECT_EQ(saved->studentNumber, "0123456788");
    EXPECT_FALSE(saved->hasDoubtfulIdentity());
    EXPECT_EQ(_store.suspectCount(), 0);
    // What the reader found stays: the chip is still drawn as read from a grid.
    EXPECT_EQ(saved->detectedFields[0].value, "0123456789");
    // The doubtful column is still listed although the sheet no longer counts as doubtful, so the
    // doubt is not settled by emptying this list.
    EXPECT_EQ(saved->detectedFields[0].suspectColumns, (std::vector<int>{9}));
}

}  // namespace
}  // namespace kavrix
