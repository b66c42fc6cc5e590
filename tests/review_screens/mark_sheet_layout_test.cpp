/*
 * Checks how a sheet's answers and suspect strips become the rows, tabs and counts of the marking
 * screen. The layout tests pass a result, a section position and a filter to markSheetLayout and
 * read everything from the value it returns. The model tests put a result into a store, point
 * MarkSheetModel at it and look at the rows it offers; a later change goes to the store, and the
 * model has to follow it unasked.
 */
#include "mark_sheet_layout.h"
#include "mark_sheet_model.h"

#include "sheet_builder.h"

#include <gtest/gtest.h>

namespace kavrix {
namespace {

using testing::openStrip;
using testing::sectionWith;
using testing::sheetWith;

// The sections hold 20, 7 and 2 questions, so they start at sheet-wide questions 0, 20 and 27.
// Their indexes 10 to 12 differ on purpose from their positions 0 to 2, so a mix-up of the two
// would show.
OmrSheetResult threeSections() {
    OmrSheetResult result = sheetWith("s", {});
    result.sections = {
        sectionWith(10, ChoiceList(20, 0), "Türkçe"),
        sectionWith(11, {0, std::nullopt, 2, 3, 4, 1, std::nullopt}, "Matematik"),
        sectionWith(12, {1, 1}, "Fen"),
    };
    return result;
}

TEST(MarkSheetLayout, ASectionPositionOutOfRangeShowsTheNearestSection) {
    const OmrSheetResult result = threeSections();
    // Position 7 is pulled back to 2, the last section, whose offset is the 20 + 7 questions
    // before it. The position is what gets clamped; sectionIndex still reports the section's own
    // index.
    const MarkSheetLayout layout = markSheetLayout(result, 7, MarkFilter::all);
    EXPECT_EQ(layout.shownPosition, 2);
    EXPECT_EQ(layout.sectionIndex, 12);
    EXPECT_EQ(layout.offset, 27);
    ASSERT_EQ(layout.tabs.size(), 3u);
    EXPECT_EQ(layout.tabs[2], (MarkSectionTab{"Fen (2)", 0, true}));
    EXPECT_FALSE(layout.tabs[0].selected);
    EXPECT_EQ(markSheetLayout(result, -3, MarkFilter::all).shownPosition, 0);
}

TEST(MarkSheetLayout, SheetWideStripsLandOnTheRowOfTheirSection) {
    OmrSheetResult result = threeSections();
    // 25 is row 5 of the second section; 40 lies beyond every section.
    result.suspectStrips = {openStrip(25, SuspectKind::faintSecond), openStrip(40), openStrip(3)};
    const MarkSheetLayout layout = markSheetLayout(result, 1, MarkFilter::suspect);
    ASSERT_NE(layout.openSuspectAt(5), nullptr);
    // Row keys are local to the shown section: sheet-wide 25 minus the offset 20 gives 5. The
    // strip on question 3 belongs to the first section and shows up in that section's tab count,
    // not in the counts of this one.
    EXPECT_EQ(layout.openSuspects.size(), 1u);
    EXPECT_EQ(layout.visibleRows, std::vector<int>{5});
    EXPECT_EQ(layout.suspectCount, 1);
    // A faint second mark counts as suspect, not as double.
    EXPECT_EQ(layout.doubleCount, 0);
    EXPECT_EQ(layout.tabs[0].openSuspects, 1);
    EXPECT_EQ(layout.tabs[1].openSuspects, 1);
    EXPECT_EQ(layout.tabs[2].openSuspects, 0);
}

TEST(MarkSheetLayout, ResolvedStripsCountNowhereAndTheLaterOfTwoOnARowWins) {
    OmrSheetResult result = sheetWith("r", {0, 1, 2, std::nullopt});
    // The two strips on row 1 collapse into the ambiguous one before anything is counted, which is
    // why doubleCount is 0 and suspectCount is 1. The strip on row 2 carries a resolution and
    // drops out.
    result.suspectStrips = {openStrip(1, SuspectKind::doubleMark), openStrip(1, SuspectKind::ambiguous),
                            openStrip(2).copyWith(2)};
    const MarkSheetLayout layout = markSheetLayout(result, 0, MarkFilter::all);
    ASSERT_NE(layout.openSuspectAt(1), nullptr);
    EXPECT_EQ(layout.openSuspectAt(1)->kind, SuspectKind::ambiguous);
    EXPECT_EQ(layout.openSuspectAt(2), nullptr);
    EXPECT_EQ(layout.doubleCount, 0);
    EXPECT_EQ(layout.suspectCount, 1);
}

TEST(MarkSheetLayout, FiltersKeepTheirRows) {
    OmrSheetResult result = sheetWith("r", {0, std::nullopt, 2, std::nullopt});
    // Marked and blank follow the stored choices, double and suspect follow the strips, so row 3
    // is kept by both blank and suspect. A double mark is left out of the suspect filter.
    result.suspectStrips = {openStrip(0, SuspectKind::doubleMark), openStrip(3, SuspectKind::ambiguous)};
    const struct {
        MarkFilter filter;
        std::vector<int> rows;
    } cases[] = {
        {MarkFilter::all, {0, 1, 2, 3}}, {MarkFilter::marked, {0, 2}}, {MarkFilter::blank, {1, 3}},
        {MarkFilter::doubleMark, {0}},   {MarkFilter::suspect, {3}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(markSheetLayout(result, 0, c.filter).visibleRows, c.rows) << static_cast<int>(c.filter);

    result.suspectStrips = {openStrip(0, SuspectKind::doubleMark)};
    EXPECT_TRUE(markSheetLayout(result, 0, MarkFilter::suspect).visibleRows.empty());
}

TEST(MarkSheetLayout, WithoutChoicesTheCountsComeFromTheStoredScore) {
    OmrSheetResult result = sheetWith("r", {});
    result.correctCount = 3;
    result.wrongCount = 2;
    result.blankCount = 5;
    // With no answers to count, marked is the 3 correct plus the 2 wrong. The question count stays
    // 0, so it need not equal marked plus blank.
    const MarkSheetLayout layout = markSheetLayout(result, 0, MarkFilter::all);
    EXPECT_FALSE(layout.hasSections);
    EXPECT_TRUE(layout.tabs.empty());
    EXPECT_EQ(layout.questionCount(), 0);
    EXPECT_EQ(layout.markedCount, 5);
    EXPECT_EQ(layout.blankCount, 5);
    EXPECT_FALSE(layout.sectionIndex.has_value());
}

TEST(MarkSheetLayout, LettersFollowTheChoiceCountUpToFive) {
    EXPECT_EQ(choiceLetters(0), QStringList{});
    EXPECT_EQ(choiceLetters(4), (QStringList{"A", "B", "C", "D"}));
    // Letters stop at E, so seven choices still give five.
    EXPECT_EQ(choiceLetters(7), (QStringList{"A", "B", "C", "D", "E"}));
}

class MarkSheetModelTest : public ::testing::Test {
protected:
    KavrixStore _store;
    MarkSheetModel _model;
};

TEST_F(MarkSheetModelTest, AStoredEWithFourLettersSelectsNoBubbleAndNotBlank) {
    // Choice 4 is the fifth letter, for which a sheet with four choices has no bubble. The row
    // must keep the 4 and must not pass for blank, or a stored answer would look like a missing
    // one.
    OmrSheetResult result = sheetWith("r", {4, std::nullopt});
    result.choiceCount = 4;
    _store.addResult(result);
    _model.setStore(&_store);
    _model.setResultId("r");
    EXPECT_EQ(_model.letters(), (QStringList{"A", "B", "C", "D"}));
    const QList<QVariantMap>& rows = _model.rowsModel()->rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value("label"), "S1");
    EXPECT_EQ(rows[0].value("choice").toInt(), 4);
    EXPECT_FALSE(rows[0].value("blankSelected").toBool());
    EXPECT_TRUE(rows[1].value("blankSelected").toBool());
    EXPECT_TRUE(_model.sectionIndex().isNull());
}

TEST_F(MarkSheetModelTest, ResolvingAStripClearsItsHighlightAndItsCounts) {
    OmrSheetResult result = sheetWith("r", {0, 1});
    result.suspectStrips = {openStrip(1, SuspectKind::doubleMark, {1, 3})};
    _store.addResult(result);
    _model.setStore(&_store);
    _model.setResultId("r");
    _model.setFilter(MarkFilter::doubleMark);
    ASSERT_EQ(_model.rowsModel()->rows().size(), 1);
    EXPECT_EQ(_model.rowsModel()->rows()[0].value("suspectLabel"), "Çift İşaret");
    EXPECT_EQ(_model.rowsModel()->rows()[0].value("suspectChoices").value<QList<int>>(), (QList<int>{1, 3}));

    // The arguments are the choice, the question and the result id. Answering question 1 resolves
    // its strip, so the row leaves the double filter, which stays selected and is now empty.
    _store.updateQuestionChoice(3, 1, "r");
    EXPECT_TRUE(_model.rowsModel()->rows().isEmpty());
    EXPECT_EQ(_model.emptyText(), "Bu filtrede soru yok");
    EXPECT_EQ(_model.filterSegments()[3].label, "Çift (0)");
}

TEST_F(MarkSheetModelTest, TheFilterFillsTheWidthOnlyWhenThereIsRoom) {
    // 460 is the first width at which the filter expands. Rows are compact at 379 and no longer at
    // 459, so there are widths where neither holds.
    _model.setAvailableWidth(459);
    EXPECT_FALSE(_model.filterExpands());
    EXPECT_FALSE(_model.compactRows());
    _model.setAvailableWidth(460);
    EXPECT_TRUE(_model.filterExpands());
    _model.setAvailableWidth(379);
    EXPECT_TRUE(_model.compactRows());
}

}  // namespace
}  // namespace kavrix
