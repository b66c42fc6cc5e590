/*
 * Checks that copying a sheet, a suspect strip or a section with changes touches nothing but the
 * given fields. The expected object is usually built by editing the original by hand and comparing
 * it as a whole, so a field lost on the way shows up as well. For sheets, a value that is absent
 * from the changes means keep, which differs from a given false or empty string.
 */
#include "entities/omr_sheet_result.h"

#include <gtest/gtest.h>

namespace kavrix {
namespace {

// The fields hold values other than empty, zero or false, so one that copyWith dropped would break
// the equality. A new field of the sheet is covered only once it gets such a value here.
OmrSheetResult fullSheet() {
    return {.id = "id-1",
            .studentNumber = "42",
            .studentName = "Ali",
            .booklet = "A",
            .correctCount = 1,
            .wrongCount = 2,
            .blankCount = 3,
            .netScore = 0.5,
            .processingMs = 120,
            .suspectStrips = {{.questionIndex = 0}},
            .synced = true,
            .imagePath = "/tmp/a.jpg",
            .flatImagePath = "/tmp/flat.jpg",
            .overlayImagePath = "/tmp/overlay.jpg",
            .sections = {{.sectionIndex = 1, .detectedChoices = {0}}},
            .detectedChoices = {0},
            .answerKey = {1, 2},
            .choiceCount = 5,
            .engineNote = "engine",
            .paperCorners = std::vector<double>{0, 0, 1, 0, 1, 1, 0, 1},
            .cornersSource = "auto",
            .tcKimlikNo = "12345678901",
            .qrCode = "KVX1",
            .detectedFields = {{.kind = "studentNumber"}}};
}

TEST(SheetCopyWith, NothingGivenKeepsEveryField) {
    const OmrSheetResult sheet = fullSheet();
    EXPECT_EQ(sheet.copyWith({}), sheet);
}

TEST(SheetCopyWith, GivenValuesReplaceOnlyTheirFields) {
    const OmrSheetResult sheet = fullSheet();
    // synced is true in the original, so this also shows that an explicit false is applied and not
    // mistaken for an absent value.
    const OmrSheetResult copy = sheet.copyWith({.studentName = "Ayşe", .synced = false});

    OmrSheetResult expected = sheet;
    expected.studentName = "Ayşe";
    expected.synced = false;
    EXPECT_EQ(copy, expected);
}

TEST(SheetCopyWith, AnAbsentIdentityNumberIsKeptAndAnEmptyOneIsStored) {
    const OmrSheetResult sheet = fullSheet();
    EXPECT_EQ(sheet.copyWith({.booklet = "B"}).tcKimlikNo, "12345678901");
    // An empty string is a given value: it overwrites the stored number, while leaving the member
    // out in the line before keeps it.
    EXPECT_EQ(sheet.copyWith({.tcKimlikNo = ""}).tcKimlikNo, "");
}

TEST(SheetCopyWith, AnOptionalFieldIsSetFromAbsent) {
    OmrSheetResult sheet = fullSheet();
    // Both optionals are emptied first, so the values in the copy can only come from the changes.
    sheet.qrCode.reset();
    sheet.paperCorners.reset();
    const OmrSheetResult copy = sheet.copyWith({.paperCorners = std::vector<double>(8, 0.5), .qrCode = "X"});
    EXPECT_EQ(copy.qrCode, "X");
    EXPECT_EQ(copy.paperCorners, std::vector<double>(8, 0.5));
}

TEST(SuspectStripCopyWith, AChoiceResolvesAndABlankKeepsTheOldChoice) {
    const SuspectStrip strip{.questionIndex = 3,
                             .grayPatch = {1, 2, 3},
                             .resolvedChoice = 2,
                             .kind = SuspectKind::faintSecond,
                             .choices = {1, 2},
                             .levels = {0.4, 0.7}};

    const SuspectStrip picked = strip.copyWith(4);
    EXPECT_TRUE(picked.resolved);
    EXPECT_EQ(picked.resolvedChoice, 4);

    // nullopt still settles the strip but does not clear the earlier choice: resolvedChoice stays
    // 2. A caller therefore cannot use it to erase a choice.
    const SuspectStrip blank = strip.copyWith(std::nullopt);
    EXPECT_TRUE(blank.resolved);
    EXPECT_EQ(blank.resolvedChoice, 2);

    SuspectStrip expected = strip;
    expected.resolved = true;
    expected.resolvedChoice = 4;
    EXPECT_EQ(picked, expected);
}

TEST(SectionCopyWith, ReplacesOnlyTheChoices) {
    const OmrSectionResult section{
        .sectionIndex = 2, .name = "Fen", .questionCount = 3, .choiceCount = 4, .detectedChoices = {0, 1, 2}};
    OmrSectionResult expected = section;
    // The list shrinks from three entries to a single blank, yet questionCount stays 3, as it is
    // stored and not recomputed from the choices.
    expected.detectedChoices = {std::nullopt};
    EXPECT_EQ(section.copyWith({std::nullopt}), expected);
}

}  // namespace
}  // namespace kavrix
