/*
 * Checks how read sheets appear in the results list: the texts and tones of a row, its status
 * badge, and the filters that keep or drop it. The presentation tests call free functions on a
 * single result. The model tests fill a store, attach it to ResultsModel and read back row ids,
 * segment labels and the text for an empty list. Badge and filters must agree on what is suspect,
 * and a table of cases holds them together.
 */
#include "results_model.h"

#include "sheet_builder.h"

#include <gtest/gtest.h>

#include <functional>

namespace kavrix {
namespace {

using testing::openStrip;
using testing::sheetWith;

TEST(ResultsRowPresentation, BookletColourFollowsTheLetterWhateverItsCase) {
    // The whole text has to be one of the letters A to D in either case; "AB" is muted although it
    // begins with a coloured letter.
    const struct {
        std::string booklet;
        const char* tone;
    } cases[] = {
        {"A", "primary"},   {"b", "accent"},    {"C", "warning"},   {"d", "success"},    {"", "textMuted"},
        {"-", "textMuted"}, {"?", "textMuted"}, {"E", "textMuted"}, {"AB", "textMuted"},
    };
    for (const auto& c : cases) EXPECT_EQ(bookletToneName(c.booklet), QString::fromLatin1(c.tone)) << c.booklet;
}

TEST(ResultsRowPresentation, EmptyBookletShowsAQuestionMarkInItsBadgeAndStaysEmptyInItsChip) {
    OmrSheetResult result = sheetWith("r1");
    result.booklet = "";
    EXPECT_EQ(bookletBadgeText(result.booklet), "?");
    const auto chips = resultMetaChips(result);
    // The chip at index 0 is the student number, so the booklet chip is at 1. The size is asserted
    // first because indexing a shorter vector would be undefined.
    ASSERT_GE(chips.size(), 2u);
    EXPECT_EQ(chips[1], (ResultMetaChip{"Kitapçık ", "textMuted"}));
    // The badge warns, but its last flag is false: no strip is open, so there is nothing for the
    // suspect resolver to show.
    EXPECT_EQ(resultStatusBadge(result), (ResultStatusBadge{"Şüpheli (Kitapçık Yok)", true, false}));
}

TEST(ResultsRowPresentation, AnswerPreviewMarksBlanksAndCutsLongAnswers) {
    EXPECT_EQ(answerPreview("AB-E"), "AB*E");
    // Twenty characters are still shown whole, without dots.
    EXPECT_EQ(answerPreview(std::string(20, '-')), QString(20, QLatin1Char('*')));
    // The adjacent literals join into one string of 8 times 5, that is 40 characters. The preview
    // keeps the first 20 and adds three dots.
    const std::string forty =
        "AB-DE"
        "AB-DE"
        "AB-DE"
        "AB-DE"
        "ABCDE"
        "ABCDE"
        "ABCDE"
        "ABCDE";
    EXPECT_EQ(answerPreview(forty), "AB*DEAB*DEAB*DEAB*DE...");
}

TEST(ResultsRowPresentation, ChipsOmitAnEmptyNumberAndAnEmptyPreview) {
    // Without choices the marked chip comes from the stored score, 2 correct plus 1 wrong, and
    // there is no answer text to preview.
    OmrSheetResult result = sheetWith("r1", {});
    result.studentNumber = "";
    result.correctCount = 2;
    result.wrongCount = 1;
    result.blankCount = 4;
    const std::vector<ResultMetaChip> expected{
        {"Kitapçık A", "primary"},
        {"3 İşaretli", "success"},
        {"4 Boş", "textMuted"},
    };
    EXPECT_EQ(resultMetaChips(result), expected);

    // A question mark is a value to show, unlike an empty number, so the chip comes back at the
    // front.
    result.studentNumber = "?";
    EXPECT_EQ(resultMetaChips(result).front().text, "No: ?");
}

TEST(ResultsRowPresentation, TheFirstOpenStripNamesTheBadgeAndOpensTheResolver) {
    OmrSheetResult result = sheetWith("r1");
    // Resolving a strip as blank passes nullopt as its choice, and it still counts as resolved.
    // The badge must therefore skip this strip and name the next one, whose zero-based question 3
    // is shown as 4.
    SuspectStrip resolved = openStrip(1).copyWith(std::nullopt);
    result.suspectStrips = {resolved, openStrip(3, SuspectKind::faintSecond), openStrip(8)};
    EXPECT_EQ(resultStatusBadge(result), (ResultStatusBadge{"Şüpheli Çift İşaret (Soru 4)", true, true}));

    result.suspectStrips = {resolved};
    EXPECT_EQ(resultStatusBadge(result), (ResultStatusBadge{"Okundu ✓", false, false}));
    // Synced changes the wording of a badge that has nothing to warn about.
    result.synced = true;
    EXPECT_EQ(resultStatusBadge(result), (ResultStatusBadge{"Aktarıldı ✓", false, false}));
}

TEST(ResultsRowPresentation, ADoubtfulIdentityFieldWarnsAfterOpenStripsAndMissingIdentity) {
    OmrSheetResult result = sheetWith("r1");
    result.detectedFields = {{.kind = "studentNumber", .value = "1045", .columns = 4, .suspectColumns = {3}}};
    const ResultStatusBadge doubtful{"Şüpheli (No Belirsiz)", true, false};
    EXPECT_EQ(resultStatusBadge(result), doubtful);
    EXPECT_TRUE(resultsFilterKeeps(ResultsFilter::suspect, result));
    EXPECT_FALSE(resultsFilterKeeps(ResultsFilter::ok, result));

    // The doubtful number is still set here, so these steps fix the precedence: a missing booklet
    // hides the doubt, and an open strip comes before the doubt as well.
    result.booklet = "-";
    EXPECT_EQ(resultStatusBadge(result).label, "Şüpheli (Kitapçık Yok)");
    result.booklet = "A";
    result.suspectStrips = {openStrip(3)};
    EXPECT_TRUE(resultStatusBadge(result).opensSuspectResolver);

    result.suspectStrips = {};
    // The resolved flag alone ends the warning; the suspect columns remain in the field.
    result.detectedFields[0].resolved = true;
    EXPECT_EQ(resultStatusBadge(result), (ResultStatusBadge{"Okundu ✓", false, false}));
    EXPECT_TRUE(resultsFilterKeeps(ResultsFilter::ok, result));
}

TEST(ResultsRowPresentation, TheBadgeWarnsExactlyWhenTheSuspectFilterKeepsTheRow) {
    const std::string foreignForm = "Bu form başka bir sınava ait: TYT Genel";
    const OmrDetectedField doubtfulNumber{
        .kind = "studentNumber", .value = "1045", .columns = 4, .suspectColumns = {3}};
    // Each case changes a fresh sheet and names the badge it must get. A non-empty review reason
    // comes first: it hides both the synced state and an open question, and the badge then does
    // not open the resolver. An empty reason counts as none.
    const struct {
        const char* name;
        std::function<void(OmrSheetResult&)> change;
        ResultStatusBadge badge;
    } cases[] = {
        {"clean", [](OmrSheetResult&) {}, {"Okundu ✓", false, false}},
        {"synced", [](OmrSheetResult& r) { r.synced = true; }, {"Aktarıldı ✓", false, false}},
        {"a form of another exam",
         [&](OmrSheetResult& r) { r.reviewReason = foreignForm; },
         {QString::fromStdString(foreignForm), true, false}},
        {"a synced form of another exam",
         [&](OmrSheetResult& r) {
             r.reviewReason = foreignForm;
             r.synced = true;
         },
         {QString::fromStdString(foreignForm), true, false}},
        {"an empty review reason", [](OmrSheetResult& r) { r.reviewReason = ""; }, {"Okundu ✓", false, false}},
        {"the review reason before an open question",
         [&](OmrSheetResult& r) {
             r.reviewReason = foreignForm;
             r.suspectStrips = {openStrip(2)};
         },
         {QString::fromStdString(foreignForm), true, false}},
        {"an open question",
         [](OmrSheetResult& r) { r.suspectStrips = {openStrip(2)}; },
         {"Çift İşaret (Soru 3)", true, true}},
        {"no number", [](OmrSheetResult& r) { r.studentNumber = ""; }, {"Şüpheli (No Okunamadı)", true, false}},
        {"a doubtful number",
         [&](OmrSheetResult& r) { r.detectedFields = {doubtfulNumber}; },
         {"Şüpheli (No Belirsiz)", true, false}},
    };
    for (const auto& c : cases) {
        OmrSheetResult result = sheetWith("r1");
        c.change(result);
        const ResultStatusBadge badge = resultStatusBadge(result);
        EXPECT_EQ(badge, c.badge) << c.name << ": " << badge.label.toStdString();
        // Suspect and ok must split the sheets between them, with the badge's warn flag on the
        // suspect side. A new reason to warn therefore has to reach the badge and both filters
        // together, or a row would warn under the wrong segment.
        EXPECT_EQ(badge.warn, resultsFilterKeeps(ResultsFilter::suspect, result)) << c.name;
        EXPECT_EQ(badge.warn, !resultsFilterKeeps(ResultsFilter::ok, result)) << c.name;
    }
}

class ResultsModelTest : public ::testing::Test {
protected:
    QStringList rowIds() const {
        QStringList ids;
        for (const QVariantMap& row : _model.rowsModel()->rows()) ids.append(row.value("resultId").toString());
        return ids;
    }
    QStringList segmentLabels() const {
        QStringList labels;
        for (const KavrixOption& segment : _model.filterSegments()) labels.append(segment.label);
        return labels;
    }

    KavrixStore _store;
    ResultsModel _model;
};

TEST_F(ResultsModelTest, EmptyStoreDisablesTheHeaderAndSaysNothingWasReadUnderEveryFilter) {
    _model.setStore(&_store);
    EXPECT_FALSE(_model.hasResults());
    EXPECT_EQ(segmentLabels(), (QStringList{"Tümü (0)", "Okundu (0)", "Şüpheli (0)"}));
    // While the store is empty, its own message wins over the one for a filter without matches,
    // whichever filter is set.
    for (const ResultsFilter filter : {ResultsFilter::all, ResultsFilter::ok, ResultsFilter::suspect}) {
        _model.setFilter(filter);
        EXPECT_EQ(_model.emptyText(), "Henüz okunan kağıt yok");
    }
}

TEST_F(ResultsModelTest, ClearingTheSessionAsksWithTheCountAndEmptiesTheList) {
    _store.addResults({sheetWith("a"), sheetWith("b"), sheetWith("c")});
    _model.setStore(&_store);
    EXPECT_TRUE(_model.clearSessionQuestion().contains("3 sonuç")) << _model.clearSessionQuestion().toStdString();

    // The question is a text for the caller to show; clearSession itself empties the store at
    // once.
    _model.clearSession();
    EXPECT_EQ(_store.resultCount(), 0);
    EXPECT_FALSE(_model.hasResults());
    EXPECT_EQ(_model.emptyText(), "Henüz okunan kağıt yok");
}

TEST_F(ResultsModelTest, FiltersKeepStoreOrderAndFollowStoreChanges) {
    OmrSheetResult suspect = sheetWith("suspect");
    suspect.suspectStrips = {openStrip(0)};
    OmrSheetResult missing = sheetWith("missing");
    // A dash counts as a missing number, so this sheet is suspect without any strip. Together with
    // the sheet that has an open strip it makes 2 suspect and 1 ok out of 3.
    missing.studentNumber = "-";
    _store.addResults({sheetWith("clean"), suspect, missing});
    _model.setStore(&_store);

    EXPECT_TRUE(_model.hasResults());
    EXPECT_EQ(segmentLabels(), (QStringList{"Tümü (3)", "Okundu (1)", "Şüpheli (2)"}));
    EXPECT_EQ(rowIds(), (QStringList{"clean", "suspect", "missing"}));
    _model.setFilter(ResultsFilter::suspect);
    EXPECT_EQ(rowIds(), (QStringList{"suspect", "missing"}));
    EXPECT_EQ(_model.emptyText(), "");

    // Resolving the last open strip moves the sheet out of the suspect filter.
    _store.updateQuestionChoice(2, 0, "suspect");
    EXPECT_EQ(rowIds(), (QStringList{"missing"}));
    // Supplying a number removes the last reason to warn. The store still holds three sheets, so
    // the empty list now gets the filter's message instead of the one for an empty store.
    _store.updateSheetMetadata("missing", {.studentNumber = "1046", .studentName = "Elif", .booklet = "A"});
    EXPECT_EQ(rowIds(), QStringList{});
    EXPECT_EQ(_model.emptyText(), "Bu filtrede sonuç yok");
    _model.setFilter(ResultsFilter::ok);
    // Both repaired sheets return to their store positions, not to the order in which they were
    // repaired.
    EXPECT_EQ(rowIds(), (QStringList{"clean", "suspect", "missing"}));
}

}  // namespace
}  // namespace kavrix
