/*
 * Checks FormLayoutDraft on its own: layout text is parsed into a draft, grids are moved, given
 * another kind or renumbered, problem() tells what stands against the layout, and
 * toConfirmedJson() writes it back. The drafts start from one valid layout of 20 questions, which
 * a test changes before or after parsing. Questions count from 0 in the draft and in the JSON, but
 * from 1 in the messages, and so do the blocks.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "form_layout_draft.h"

namespace kavrix {
namespace {

using nlohmann::ordered_json;

// A grid of `rows` x `columns` bubbles 5 mm apart from (x, y).
ordered_json grid(const char* kind, int rows, int columns, double x, double y) {
    // Row by row, with x growing along the columns: 10 x 4 bubbles from (20, 100) end at (35,
    // 145).
    ordered_json centres = ordered_json::array();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) centres.push_back({x + 5 * c, y + 5 * r});
    return {{"kind", kind},       {"name", ""},      {"rows", rows},
            {"columns", columns}, {"radiusMm", 2.0}, {"centresMm", centres}};
}

// A hand-written layout of 20 questions: two answer blocks of 10 (left, right), a student number.
ordered_json twentyQuestions() {
    ordered_json left = grid("answers", 10, 4, 20, 100);
    left["firstQuestion"] = 0;
    // An extra key, there to be found again after the edits.
    left["engineTag"] = "sol";
    ordered_json right = grid("answers", 10, 4, 120, 100);
    right["firstQuestion"] = 10;
    ordered_json number = grid("studentNumber", 10, 6, 20, 30);
    // One symbol for each of the ten rows. The answer grids have none, which later decides whether
    // a block can be read as an identity.
    number["symbols"] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    return {{"format", "kavrix-form-layout"},
            {"version", 1},
            {"questions", 20},
            {"choices", 4},
            {"pageMm", {210, 297}},
            {"registration", {{"method", "lattice"}, {"marksMm", {{1.5, 2.5}}}}},
            {"grids", {left, right, number}}};
}

// Goes through text, so a draft built here passes the same checks as a layout from outside.
FormLayoutDraft draftOf(const ordered_json& layout) { return FormLayoutDraft::parse(layout.dump()); }

// Gives one entry for each grid in list order, with -1 for a grid that holds no answers.
std::vector<int> firstQuestions(const FormLayoutDraft& draft) {
    std::vector<int> firsts;
    for (int i = 0; i < draft.gridCount(); ++i)
        firsts.push_back(draft.grid(i).kind == FormGridKind::answers ? draft.grid(i).firstQuestion : -1);
    return firsts;
}

TEST(FormLayoutDraftTest, RefusesWhatIsNoLayoutOfThisFormatWithItsReason) {
    // Replaces one key and leaves the rest valid, so the message can only come from that key.
    const auto with = [](const char* key, ordered_json value) {
        ordered_json layout = twentyQuestions();
        layout[key] = std::move(value);
        return layout.dump();
    };
    ordered_json shortCentres = twentyQuestions();
    // Leaves 39 centres for 10 rows of 4. Index 1 is called block 2 in the message.
    shortCentres["grids"][1]["centresMm"].erase(0);
    ordered_json noKind = twentyQuestions();
    noKind["grids"][2].erase("kind");
    ordered_json negativeFirst = twentyQuestions();
    negativeFirst["grids"][0]["firstQuestion"] = -1;
    const struct {
        const char* name;
        std::string text;
        std::string message;
    } cases[] = {
        {"no JSON", "{\"format\": ", "Form düzeni okunamadı: geçerli bir JSON değil"},
        {"another format", with("format", "sheet-layout"), "Bu dosya bir Kavrix form düzeni değil"},
        {"a later version", with("version", 2), "Form düzeninin sürümü desteklenmiyor"},
        {"no questions", with("questions", 0), "Form düzeni bozuk: soru sayısı yok"},
        {"no page size", with("pageMm", ordered_json::array({210})), "Form düzeni bozuk: sayfa ölçüsü yok"},
        {"grids no list", with("grids", ordered_json::object()), "Form düzeni bozuk: blok listesi yok"},
        {"bubbles missing", shortCentres.dump(), "Form düzeni bozuk: 2. blok kabarcık sayısı satır × sütun değil"},
        {"no kind", noKind.dump(), "Form düzeni bozuk: 3. blok türü belirsiz"},
        {"negative first question", negativeFirst.dump(), "Form düzeni bozuk: 1. blok ilk soru numarası geçersiz"},
    };
    for (const auto& c : cases) {
        try {
            FormLayoutDraft::parse(c.text);
            // Reached only when parse() throws nothing; without it an accepted layout would pass
            // unnoticed.
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const FormLayoutError& error) {
            EXPECT_EQ(error.what(), c.message) << c.name;
        }
    }
}

TEST(FormLayoutDraftTest, AMovedGridRenumbersTheAnswerBlocksInTheirNewOrder) {
    FormLayoutDraft draft = draftOf(twentyQuestions());
    draft.moveGrid(1, 0);
    EXPECT_EQ(draft.grid(0).centresMm.front().x, 120);
    // The moved block starts at 0 and the one it displaced at 10. The student number keeps no
    // question, shown as -1.
    EXPECT_EQ(firstQuestions(draft), (std::vector<int>{0, 10, -1}));
    // Moving the student number between them changes no question.
    draft.moveGrid(2, 1);
    EXPECT_EQ(draft.grid(1).kind, FormGridKind::studentNumber);
    EXPECT_EQ(firstQuestions(draft), (std::vector<int>{0, -1, 10}));
    // Out of range or in place: nothing moves.
    draft.moveGrid(0, 3);
    // With three grids the valid indexes are 0 to 2, so 3 and -1 are both outside.
    draft.moveGrid(-1, 0);
    draft.moveGrid(1, 1);
    EXPECT_EQ(draft.grid(0).centresMm.front().x, 120);
    EXPECT_EQ(draft.problem(), std::nullopt);
}

TEST(FormLayoutDraftTest, ABlockMarkedIdentityOrIgnoredLeavesItsQuestionsUncovered) {
    FormLayoutDraft draft = draftOf(twentyQuestions());
    draft.setKind(0, FormGridKind::ignored);
    // The block that remains is renumbered from 0, so the open questions are 11–20 and not the
    // 1–10 that the ignored block held.
    EXPECT_EQ(firstQuestions(draft), (std::vector<int>{-1, 0, -1}));
    EXPECT_EQ(draft.problem(), "Bu sorular hiçbir blokta yok: 11–20 (sınav 20 soru).");
    draft.setKind(0, FormGridKind::booklet);
    EXPECT_EQ(draft.grid(0).kind, FormGridKind::booklet);
    // Back to answers: numbered in the list's order again.
    draft.setKind(0, FormGridKind::answers);
    EXPECT_EQ(firstQuestions(draft), (std::vector<int>{0, 10, -1}));
    EXPECT_EQ(draft.problem(), std::nullopt);

    // The student number (10 digits x 6 places) read as answers would have 6 choices where the exam has 4.
    draft.setKind(2, FormGridKind::answers);
    // As the third answer block it would go on at index 20, past the exam, but the problem
    // reported is its column count.
    EXPECT_EQ(firstQuestions(draft), (std::vector<int>{0, 10, 20}));
    EXPECT_EQ(draft.problem(), "3. blok 6 sütunlu; cevap bloğu 4 şıklı olmalı.");
    // An answer block has no symbols to read as an identity.
    draft.setKind(2, FormGridKind::studentNumber);
    draft.setKind(1, FormGridKind::tcKimlikNo);
    EXPECT_EQ(
        draft.problem(),
        "2. blok kimlik alanı olarak okunamaz: satırlarının işaretleri yok. \"Cevaplar\" ya da \"Yok Say\" seçin.");

    // Only the student number is left. The message names the missing answer block instead of
    // listing all 20 questions as open.
    draft.setKind(0, FormGridKind::ignored);
    draft.setKind(1, FormGridKind::ignored);
    EXPECT_EQ(draft.problem(), "Form düzeninde cevap bloğu yok: en az bir bloğu \"Cevaplar\" yapın.");
}

TEST(FormLayoutDraftTest, AFirstQuestionSetByHandIsCheckedForGapsAndOverlaps) {
    // The numbers here count from 0. Index 5 covers questions 6–15 and meets the first block's
    // 1–10 in 6–10. Index 12 covers 13–22, which leaves 11–12 open; the part past question 20 is
    // not reported. Index 25 lies wholly past the exam, so 11–20 stay open. Where there is both an
    // overlap and a gap, the overlap is reported.
    const struct {
        const char* name;
        int block;
        int firstQuestion;
        std::optional<std::string> problem;
    } cases[] = {
        {"overlap", 1, 5, "Bu sorular birden çok blokta: 6–10. Blokların ilk sorularını düzeltin."},
        {"gap", 1, 12, "Bu sorular hiçbir blokta yok: 11–12 (sınav 20 soru)."},
        {"swapped by hand", 0, 10, "Bu sorular birden çok blokta: 11–20. Blokların ilk sorularını düzeltin."},
        {"past the exam", 1, 25, "Bu sorular hiçbir blokta yok: 11–20 (sınav 20 soru)."},
        {"a negative number is not taken", 1, -3, std::nullopt},
    };
    for (const auto& c : cases) {
        FormLayoutDraft draft = draftOf(twentyQuestions());
        // Unlike a move or a change of kind, this does not renumber the other blocks, so gaps and
        // overlaps can arise.
        draft.setFirstQuestion(c.block, c.firstQuestion);
        EXPECT_EQ(draft.problem(), c.problem) << c.name;
    }
    // An identity grid has no first question.
    FormLayoutDraft draft = draftOf(twentyQuestions());
    draft.setFirstQuestion(2, 4);
    EXPECT_EQ(ordered_json::parse(draft.toConfirmedJson())["grids"][2].contains("firstQuestion"), false);
}

TEST(FormLayoutDraftTest, EveryKeyTheEngineWroteSurvivesTheEdits) {
    FormLayoutDraft draft = draftOf(twentyQuestions());
    draft.moveGrid(1, 0);
    draft.setKind(2, FormGridKind::ignored);
    const ordered_json saved = ordered_json::parse(draft.toConfirmedJson());
    // The same edits made by hand on the JSON: the blocks swapped, renumbered by their place, and
    // the third one ignored.
    ordered_json expected = twentyQuestions();
    std::swap(expected["grids"][0], expected["grids"][1]);
    expected["grids"][0]["firstQuestion"] = 0;
    expected["grids"][1]["firstQuestion"] = 10;
    expected["grids"][2]["kind"] = "ignored";
    // Compares the whole document, so a lost or added key fails as well. ordered_json also
    // compares the order of keys, so saving must keep it.
    EXPECT_EQ(saved, expected);
    EXPECT_EQ(saved["grids"][1]["engineTag"], "sol");
    EXPECT_EQ(saved["registration"], twentyQuestions()["registration"]);
}

// The engine guessed which block holds which questions; saving is the operator's confirmation.
TEST(FormLayoutDraftTest, SavingConfirmsAGuessedNumbering) {
    ordered_json guessed = twentyQuestions();
    guessed["registration"]["numberingGuessed"] = true;
    const FormLayoutDraft draft = draftOf(guessed);
    EXPECT_TRUE(draft.numberingGuessed());
    // The draft is const, so the confirmation goes only into the written text.
    const ordered_json saved = ordered_json::parse(draft.toConfirmedJson());
    EXPECT_EQ(saved["registration"]["numberingGuessed"], false);
    EXPECT_EQ(saved["registration"]["method"], "lattice");
    EXPECT_FALSE(draftOf(saved).numberingGuessed());
    // A layout without the flag counts as not guessed.
    EXPECT_FALSE(draftOf(twentyQuestions()).numberingGuessed());
}

TEST(FormLayoutDraftTest, QuestionRangesAreShownOneBasedAndCollapsed) {
    EXPECT_EQ(questionRangesText({}), "");
    EXPECT_EQ(questionRangesText({6}), "7");
    // Indexes 8 and 10 are not neighbours, so question 9 stands alone and 11–12 starts a new
    // range.
    EXPECT_EQ(questionRangesText({0, 1, 2, 3, 8, 10, 11}), "1–4, 9, 11–12");
    // A question given twice is shown once and does not break the range.
    EXPECT_EQ(questionRangesText({0, 0, 1}), "1–2");
}

TEST(FormLayoutDraftTest, AnUnknownKindWordReadsAsIgnored) {
    for (FormGridKind kind : {FormGridKind::answers, FormGridKind::studentNumber, FormGridKind::studentName,
                              FormGridKind::booklet, FormGridKind::tcKimlikNo, FormGridKind::ignored})
        EXPECT_EQ(formGridKindOfWord(formGridKindWord(kind)), kind);
    // A word that is not known gives a kind that holds no questions, while a grid with no kind at
    // all is refused by parse().
    EXPECT_EQ(formGridKindOfWord("qrCode"), FormGridKind::ignored);
}

}  // namespace
}  // namespace kavrix
