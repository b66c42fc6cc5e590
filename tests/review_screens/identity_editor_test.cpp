/*
 * Follows a sheet's identity from the stored result into the editor's texts and back again. The
 * first three tests call the conversion functions on their own: prefill, doubt warnings, and typed
 * texts turned into an edited identity. The fixture tests then join a store, a detail model and an
 * editor: save hands back the edited identity, and the detail model writes it to the sheet
 * selected by its result id.
 */
#include "identity_editor_model.h"
#include "sheet_detail_model.h"

#include "sheet_builder.h"

#include <gtest/gtest.h>

namespace kavrix {
namespace {

using testing::sheetWith;

TEST(IdentityEditor, ABookletOfADashOpensEmptyAndANumberlessSheetHasAnEmptyTcField) {
    OmrSheetResult result = sheetWith("r");
    result.booklet = "-";
    const IdentityEditorTexts texts = identityEditorPrefill(result);
    EXPECT_EQ(texts.booklet, "");
    EXPECT_EQ(texts.tcKimlikNo, "");
    EXPECT_EQ(texts.studentNumber, "1045");
    // The dash is turned into an empty text, but a question mark reaches the field unchanged.
    result.booklet = "?";
    EXPECT_EQ(identityEditorPrefill(result).booklet, "?");
}

TEST(IdentityEditor, EachDoubtfulFieldCarriesItsWarningAndTheOthersNone) {
    OmrSheetResult result = sheetWith("r");
    EXPECT_EQ(identityEditorDoubts(result).studentNumber, "");

    // Suspect columns count from zero, so column 3 is shown as digit 4. Neither tcKimlikNo entry
    // has a suspect column; being read twice is enough for the warning, which prints the empty
    // reading as a dash.
    result.detectedFields = {{.kind = "studentNumber", .value = "1045", .columns = 4, .suspectColumns = {3}},
                             {.kind = "tcKimlikNo", .value = "10000000146", .columns = 11},
                             {.kind = "tcKimlikNo", .value = "", .columns = 11}};
    const IdentityEditorTexts doubts = identityEditorDoubts(result);
    EXPECT_EQ(doubts.studentNumber, "⚠ Şüpheli hane: 4 · Formdan kontrol edip kaydedin");
    EXPECT_EQ(doubts.studentName, "");
    EXPECT_EQ(doubts.booklet, "");
    EXPECT_EQ(doubts.tcKimlikNo, "⚠ 2 ayrı alan okundu: 10000000146 / - · Formdan kontrol edip kaydedin");
}

TEST(IdentityEditor, SavingTrimsUpperCasesTheBookletAndDropsAnEmptyTcNumber) {
    // An empty TC text becomes nullopt, while an empty number or name stays an empty string and an
    // empty booklet turns into a dash.
    const struct {
        IdentityEditorTexts typed;
        EditedSheetIdentity expected;
    } cases[] = {
        {{" 12 ", " Ali Veli ", " b ", "  "}, {"12", "Ali Veli", "B", std::nullopt}},
        {{"", "", "", " 123 "}, {"", "", "-", QString("123")}},
        {{"7", "Ayşe", "ab", ""}, {"7", "Ayşe", "AB", std::nullopt}},
    };
    for (const auto& c : cases) EXPECT_EQ(editedSheetIdentity(c.typed), c.expected) << c.typed.booklet.toStdString();
}

class IdentityEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        OmrSheetResult result = sheetWith("r");
        result.tcKimlikNo = "12345678901";
        // Starts out synced so that a test can see a save take the flag back.
        result.synced = true;
        _store.addResult(result);
        _detail.setStore(&_store);
        _detail.setResultId("r");
    }

    SheetResultPtr stored() const { return _store.resultById("r"); }

    // Members are destroyed in reverse order, so the store comes first to outlive the model that
    // points to it.
    KavrixStore _store;
    SheetDetailModel _detail;
};

TEST_F(IdentityEditTest, AnEmptiedTcFieldKeepsTheStoredNumberAndEverySaveUnsyncs) {
    IdentityEditorModel editor;
    editor.prefill(&_store, "r");
    EXPECT_EQ(editor.tcKimlikNo(), "12345678901");
    // The emptied text arrives as nullopt, which leaves the stored number alone, so clearing the
    // field does not delete it. The other texts go back as they were, yet the sheet still loses
    // its synced flag.
    _detail.applyEditedIdentity(editor.save(editor.studentNumber(), editor.studentName(), editor.booklet(), ""));
    EXPECT_EQ(stored()->tcKimlikNo, "12345678901");
    EXPECT_EQ(stored()->studentNumber, "1045");
    EXPECT_FALSE(stored()->synced);
}

TEST_F(IdentityEditTest, ATypedTcNumberAndBookletAreStoredTrimmed) {
    IdentityEditorModel editor;
    _detail.applyEditedIdentity(editor.save("2001", "Can", " c ", " 98765432109 "));
    EXPECT_EQ(stored()->tcKimlikNo, "98765432109");
    EXPECT_EQ(stored()->booklet, "C");
    EXPECT_EQ(stored()->studentName, "Can");
}

TEST_F(IdentityEditTest, SavingConfirmsTheDoubtfulDigitAndTheChipStopsWarning) {
    OmrSheetResult result = sheetWith("d");
    result.studentNumber = "0123456789";
    result.detectedFields = {{.kind = "studentNumber", .value = "0123456789", .columns = 10, .suspectColumns = {9}}};
    _store.addResult(result);
    _detail.setResultId("d");
    EXPECT_EQ(_detail.identityChips().front().doubt, "Şüpheli hane: 10");

    IdentityEditorModel editor;
    editor.prefill(&_store, "d");
    EXPECT_EQ(editor.studentNumberDoubt(), "⚠ Şüpheli hane: 10 · Formdan kontrol edip kaydedin");
    // Saving settles the doubt along with the value: the chip, the stored sheet and a fresh
    // prefill all stop warning.
    _detail.applyEditedIdentity(editor.save("0123456788", editor.studentName(), editor.booklet(), ""));
    EXPECT_EQ(_detail.identityChips().front().doubt, "");
    EXPECT_EQ(_detail.identityChips().front().value, "0123456788");
    EXPECT_FALSE(_store.resultById("d")->hasSuspects());
    editor.prefill(&_store, "d");
    EXPECT_EQ(editor.studentNumberDoubt(), "");
}

TEST_F(IdentityEditTest, ABookletSavedEmptyIsStoredAsADash) {
    IdentityEditorModel editor;
    _detail.applyEditedIdentity(editor.save("2001", "Can", "", ""));
    EXPECT_EQ(stored()->booklet, "-");
    // The stored dash counts as a missing booklet, so the sheet stays suspect after the save.
    EXPECT_TRUE(stored()->hasSuspects());
}

}  // namespace
}  // namespace kavrix
