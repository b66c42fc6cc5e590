/*
 * Makes synthetic answer sheets and checks that the ink on each marked image agrees with the JSON
 * truth delivered with it. Ink is the darkness of a bubble on the marked sheet minus that of the
 * same bubble on the maker's clean form, so whatever the form prints there cancels out. Answers
 * are compared question by question, while identity grids are read back to text and compared as
 * strings. Further tests make sure that the sampled sheets contain the special marks at all, and
 * that a form made without a QR code has no payload in its truth.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bubble_darkness.h"
#include "corpus_maker/corpus_maker.h"
#include "form_printer/builtin_form_templates.h"
#include "omr_forms/form_bubbles.h"
#include "omr_forms/tc_kimlik.h"

namespace kavrix::corpus {
namespace {

using Json = nlohmann::ordered_json;

// Darkness added to a bubble by the marks, in grey levels over the printed form: a mark (a
// full or partial fill of any tool) adds more than kMarked, an erasure or a stray stroke
// less, and an untouched bubble nothing beyond resampling noise.
constexpr double kMarked = 40.0;
// Lower bound of a trace. A bubble that gains 12 levels lies above 1 but not above 40 and counts
// as traced, one that gains 0.4 counts as neither traced nor marked.
constexpr double kUntouched = 1.0;
constexpr int kSheetsPerTemplate = 4;

class SheetTruthTest : public ::testing::Test {};

// Both images are sampled at the same resolution with the same bubble, so the marked sheet has to
// line up with the clean form. A shift between them would show up as darkness that nobody drew.
double addedDarkness(const SyntheticSheet& sheet, const SheetMaker& maker, const forms::Bubble& bubble) {
    return bubbleDarkness(sheet.markedSheet, kSheetDpi, bubble) - bubbleDarkness(maker.cleanForm(), kSheetDpi, bubble);
}

// Searches by JSON equality, which compares signed and unsigned integers by value, so the type in
// which a question number was stored does not matter. An empty list gives false.
bool listed(const Json& list, std::size_t question) {
    return std::find(list.begin(), list.end(), Json(question)) != list.end();
}

void expectAnswersMatchTruth(const SyntheticSheet& sheet, const SheetMaker& maker) {
    const Json& truth = sheet.truth;
    for (const forms::AnswerBlock& block : maker.geometry().answerBlocks) {
        for (const forms::AnswerQuestion& question : block.questions) {
            // The index starts at 0 and addresses the truth's single choices array directly, so it
            // runs on across the blocks and does not restart in each.
            const auto q = static_cast<std::size_t>(question.questionIndex);
            std::vector<int> marked;
            bool traced = false;
            for (std::size_t k = 0; k < question.choices.size(); ++k) {
                const double added = addedDarkness(sheet, maker, question.choices[k]);
                // The higher limit is tested first and the two results exclude each other: a gain
                // of 55 is a mark, 12 is a trace. A traced bubble therefore never enters the list
                // of marked choices.
                if (added > kMarked)
                    marked.push_back(static_cast<int>(k));
                else if (added > kUntouched)
                    traced = true;
            }
            // Indexing a const JSON array past its end is not checked by the library, so the
            // caller asserts the length of choices before it calls this function.
            const Json& intended = truth["choices"][q];
            SCOPED_TRACE("question " + std::to_string(q) + " of " + sheet.imageFile);
            // A doubly marked question has null as its intended choice, so it must be handled
            // before the null branch, which would demand that no bubble is marked.
            if (listed(truth["doubleQuestions"], q)) {
                EXPECT_TRUE(intended.is_null());
                EXPECT_EQ(marked.size(), 2u);
            } else if (intended.is_null()) {
                EXPECT_TRUE(marked.empty());
            } else {
                // The whole list is compared, so a second mark fails as well as a missing one: for
                // an intended choice 2, both {2, 3} and {} are errors.
                EXPECT_EQ(marked, std::vector<int>{intended.get<int>()});
            }
            // Checked in addition to the branch above: a faint or stray mark must leave a visible
            // trace and yet not change which choices count as marked.
            if (listed(truth["faintQuestions"], q) || listed(truth["strayQuestions"], q)) {
                EXPECT_TRUE(traced);
            }
        }
    }
}

void expectIdentityMatchesTruth(const SyntheticSheet& sheet, const SheetMaker& maker) {
    const Json& truth = sheet.truth;
    const std::pair<forms::IdentityKind, const char*> fields[] = {
        {forms::IdentityKind::studentNumber, "studentNumber"},
        {forms::IdentityKind::booklet, "booklet"},
        {forms::IdentityKind::tcKimlikNo, "tcKimlikNo"},
        {forms::IdentityKind::studentName, "studentName"},
    };
    for (const auto& [kind, key] : fields) {
        const forms::IdentityBlock* block = forms::findIdentityBlock(maker.geometry(), kind);
        // A form without this grid must say so with null in the truth, and there is nothing to
        // read back.
        if (block == nullptr) {
            EXPECT_TRUE(truth[key].is_null()) << key;
            continue;
        }
        // Read the grid back: per position, the symbol of its one marked bubble.
        std::string read;
        for (const auto& position : block->positions) {
            std::vector<std::size_t> marked;
            for (std::size_t s = 0; s < position.size(); ++s) {
                if (addedDarkness(sheet, maker, position[s]) > kMarked) marked.push_back(s);
            }
            // A failed assertion leaves only this function; the calling test goes on with the next
            // sheet. An unmarked position adds no placeholder to the text, so a grid left blank
            // reads as an empty string.
            ASSERT_LE(marked.size(), 1u) << key;
            if (!marked.empty()) read += block->symbols[marked.front()];
        }
        const std::string expected = truth[key].is_null() ? std::string{} : truth[key].get<std::string>();
        EXPECT_EQ(read, expected) << key << " of " << sheet.imageFile;
    }
    // Reading a string from null throws, so each form tested here has to carry this number.
    EXPECT_TRUE(forms::isValidTcKimlikNo(truth["tcKimlikNo"].get<std::string>()));
}

TEST_F(SheetTruthTest, MarksDrawnOnTheFormAreTheOnesTheTruthNames) {
    for (const forms::BuiltinFormTemplate& form : forms::builtinFormTemplates()) {
        const auto maker = SheetMaker::create(form.formSpec, form.title.toStdString(), true);
        ASSERT_TRUE(maker.has_value());
        for (int index = 0; index < kSheetsPerTemplate; ++index) {
            const SyntheticSheet sheet = maker->make(11, index, CaptureCondition::scan);
            const Json& truth = sheet.truth;
            EXPECT_EQ(truth["templateId"], form.formSpec.templateId);
            EXPECT_EQ(truth["questionCount"], form.formSpec.questionCount);
            EXPECT_EQ(truth["choiceCount"], form.formSpec.choiceCount);
            // Fatal on purpose, since the answer check below indexes this array by question.
            ASSERT_EQ(truth["choices"].size(), static_cast<std::size_t>(form.formSpec.questionCount));
            EXPECT_EQ(truth["qrPayload"], maker->geometry().qr.payload);
            EXPECT_EQ(truth["condition"], "scan");
            EXPECT_EQ(truth["imageFile"], sheet.imageFile);
            expectAnswersMatchTruth(sheet, *maker);
            expectIdentityMatchesTruth(sheet, *maker);
        }
    }
}

// Counts are summed over several sheets, so one sheet may lack a kind of mark. Without this test
// the trace check for faint and stray marks could pass simply because no such question was ever
// made.
TEST_F(SheetTruthTest, EveryKindOfMarkOccurs) {
    const auto maker = SheetMaker::create(forms::builtinFormTemplates().front().formSpec, "Deneme", true);
    ASSERT_TRUE(maker.has_value());
    std::size_t doubles = 0, faints = 0, partials = 0, strays = 0;
    for (int index = 0; index < kSheetsPerTemplate; ++index) {
        const Json truth = maker->make(5, index, CaptureCondition::scan).truth;
        doubles += truth["doubleQuestions"].size();
        faints += truth["faintQuestions"].size();
        partials += truth["partialQuestions"].size();
        strays += truth["strayQuestions"].size();
    }
    EXPECT_GT(doubles, 0u);
    EXPECT_GT(faints, 0u);
    EXPECT_GT(partials, 0u);
    EXPECT_GT(strays, 0u);
}

TEST_F(SheetTruthTest, WithoutQrTheTruthHasNoPayload) {
    const auto maker = SheetMaker::create({forms::FormFamily::kttTiming, 25, 3, "tpl-2"}, "QR yok", false);
    ASSERT_TRUE(maker.has_value());
    EXPECT_TRUE(maker->make(1, 0, CaptureCondition::scan).truth["qrPayload"].is_null());
}

}  // namespace
}  // namespace kavrix::corpus
