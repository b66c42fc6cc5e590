/*
 * Checks the values a sheet result derives from its stored fields: the answer string, the answer
 * map, the marked and empty counts, and whether identity texts or suspect strips make the sheet
 * suspect. Sheets start from a fully identified one and change only what the test is about, so a
 * failing check points at that change. Choices are taken from the sections when there are some,
 * then from the sheet's own list, and the counts fall back to the stored score when neither holds
 * a choice.
 */
#include "entities/omr_sheet_result.h"

#include <gtest/gtest.h>

namespace kavrix {
namespace {

// questionCount must stay ahead of detectedChoices: braced initialisers run in the order written,
// so the size is read before the list is moved from.
OmrSectionResult section(int index, ChoiceList choices) {
    return {.sectionIndex = index,
            .name = "Bölüm " + std::to_string(index),
            .questionCount = static_cast<int>(choices.size()),
            .choiceCount = 5,
            .detectedChoices = std::move(choices)};
}

// Number and booklet are both filled in, so the sheet is not suspect until a test blanks one of
// them or adds an open strip.
OmrSheetResult identifiedSheet() { return {.id = "s1", .studentNumber = "123", .booklet = "A"}; }

TEST(SheetResultDerived, ThreeSectionsWithAnEmptyMiddleOneJoinWithAdjacentBars) {
    OmrSheetResult sheet = identifiedSheet();
    sheet.sections = {section(1, {0, 1}), section(2, {}), section(3, {std::nullopt, 4})};
    sheet.detectedChoices = {3, 3, 3};  // ignored when there are sections

    EXPECT_EQ(sheet.effectiveChoices(), (ChoiceList{0, 1, std::nullopt, 4}));
    // The empty section adds no choices but keeps its place: "AB", "" and "-E" joined by bars give
    // two bars in a row.
    EXPECT_EQ(sheet.answersString(), "AB||-E");
    EXPECT_EQ(sheet.markedCount(), 3);
    EXPECT_EQ(sheet.emptyCount(), 1);
    // Keys run on across sections and skip the empty one: the blank that opens section 3 is the
    // third choice overall, so its key is "3".
    const AnswerMap expected{{"1", "A"}, {"2", "B"}, {"3", std::nullopt}, {"4", "E"}};
    EXPECT_EQ(sheet.answersMap(), expected);
}

TEST(SheetResultDerived, WithoutChoicesTheCountsComeFromTheStoredScore) {
    OmrSheetResult sheet = identifiedSheet();
    sheet.correctCount = 7;
    sheet.wrongCount = 2;
    sheet.blankCount = 4;

    // Marked is correct plus wrong, 7 + 2 = 9; the stored blanks give the empty count unchanged.
    EXPECT_EQ(sheet.markedCount(), 9);
    EXPECT_EQ(sheet.emptyCount(), 4);
    EXPECT_EQ(sheet.answersString(), "");
    EXPECT_TRUE(sheet.answersMap().empty());
}

TEST(SheetResultDerived, AChoiceWithoutALetterPrintsADashMapsToAbsentAndCountsAsMarked) {
    OmrSheetResult sheet = identifiedSheet();
    // Indexes 5 and -1 have no letter, but they are present values, unlike nullopt. The counts
    // look only at presence, so all three are marked and none is empty, although the text shows
    // two dashes.
    sheet.detectedChoices = {5, -1, 2};

    EXPECT_EQ(sheet.answersString(), "--C");
    EXPECT_EQ(sheet.markedCount(), 3);
    EXPECT_EQ(sheet.emptyCount(), 0);
    const AnswerMap expected{{"1", std::nullopt}, {"2", std::nullopt}, {"3", "C"}};
    EXPECT_EQ(sheet.answersMap(), expected);
}

TEST(SheetResultDerived, SectionAnswersAreNumberedWithinTheSection) {
    // Of the two dashes only the nullopt is an empty answer; 7 is a mark without a letter. The
    // keys start at "1" even though this is section 2.
    const OmrSectionResult second = section(2, {std::nullopt, 7, 3});
    EXPECT_EQ(second.answersString(), "--D");
    EXPECT_EQ(second.markedCount(), 2);
    EXPECT_EQ(second.emptyCount(), 1);
    const AnswerMap expected{{"1", std::nullopt}, {"2", std::nullopt}, {"3", "D"}};
    EXPECT_EQ(second.answersMap(), expected);
}

// One pair of identity texts with the flags and label expected for it; label is nullopt when
// neither text is missing.
struct IdentityCase {
    const char* studentNumber;
    const char* booklet;
    bool missingNumber;
    bool missingBooklet;
    std::optional<std::string> label;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// IdentityCase; it puts both texts in the name of a failing case.
void PrintTo(const IdentityCase& c, std::ostream* os) {
    *os << '"' << c.studentNumber << "\" / \"" << c.booklet << '"';
}

class MissingIdentity : public ::testing::TestWithParam<IdentityCase> {};

TEST_P(MissingIdentity, FollowsTheTrimmedTexts) {
    const IdentityCase& c = GetParam();
    OmrSheetResult sheet = identifiedSheet();
    sheet.studentNumber = c.studentNumber;
    sheet.booklet = c.booklet;

    EXPECT_EQ(sheet.isMissingStudentNumber(), c.missingNumber);
    EXPECT_EQ(sheet.isMissingBooklet(), c.missingBooklet);
    EXPECT_EQ(sheet.hasMissingIdentity(), c.missingNumber || c.missingBooklet);
    // The sheet has no strips here, so a missing identity text is the only thing that can make it
    // suspect.
    EXPECT_EQ(sheet.hasSuspects(), c.missingNumber || c.missingBooklet);
    EXPECT_EQ(sheet.missingIdentityLabel(), c.label);
}

// A text is missing when, after trimming spaces, tabs and newlines, nothing or a lone placeholder
// is left: " ? " is missing, while "?1" and "0" count as read. With both texts missing a single
// combined label is expected, not one of the two separate ones.
INSTANTIATE_TEST_SUITE_P(Cases, MissingIdentity,
                         ::testing::Values(IdentityCase{"123", "A", false, false, std::nullopt},
                                           IdentityCase{"0", "B", false, false, std::nullopt},
                                           IdentityCase{" ? ", "A", true, false, "Şüpheli (No Okunamadı)"},
                                           IdentityCase{"-", "A", true, false, "Şüpheli (No Okunamadı)"},
                                           IdentityCase{"\t \n", "A", true, false, "Şüpheli (No Okunamadı)"},
                                           IdentityCase{"?1", "A", false, false, std::nullopt},
                                           IdentityCase{"123", "-", false, true, "Şüpheli (Kitapçık Yok)"},
                                           IdentityCase{"123", "", false, true, "Şüpheli (Kitapçık Yok)"},
                                           IdentityCase{"", " - ", true, true, "Şüpheli (No ve Kitapçık Yok)"}));

TEST(SheetResultDerived, OnlyAnOpenStripMakesTheSheetSuspect) {
    const SuspectStrip open{.questionIndex = 2, .kind = SuspectKind::doubleMark, .choices = {0, 1}};
    OmrSheetResult sheet = identifiedSheet();

    sheet.suspectStrips = {open.copyWith(std::nullopt)};  // resolved as blank
    EXPECT_FALSE(sheet.hasSuspects());
    EXPECT_EQ(sheet.missingIdentityLabel(), std::nullopt);

    // The strip is still resolved, so the suspicion now comes from the booklet alone.
    sheet.booklet = "-";
    EXPECT_TRUE(sheet.hasSuspects());
    EXPECT_EQ(sheet.missingIdentityLabel(), "Şüpheli (Kitapçık Yok)");

    // With the identity whole again, the open strip is the only cause left.
    sheet.booklet = "A";
    sheet.suspectStrips = {open};
    EXPECT_TRUE(sheet.hasSuspects());

    // A picked choice without the resolved flag also closes the strip.
    SuspectStrip picked = open;
    picked.resolvedChoice = 1;
    sheet.suspectStrips = {picked};
    EXPECT_FALSE(sheet.hasSuspects());
}

TEST(SheetResultDerived, ManualCornersAreSpelledExactly) {
    OmrSheetResult sheet = identifiedSheet();
    EXPECT_FALSE(sheet.hasManualCorners());
    sheet.cornersSource = "Manual";
    // The comparison is case-sensitive: "Manual" does not count.
    EXPECT_FALSE(sheet.hasManualCorners());
    sheet.cornersSource = "manual";
    EXPECT_TRUE(sheet.hasManualCorners());
}

}  // namespace
}  // namespace kavrix
