/*
 * Checks the Turkish texts and status tones that the single image scan screen derives from a sheet
 * result, a stage view or a corners source. The helper readWithSections builds the common result,
 * and the tests then adjust suspects, review reason or identity fields on it before asking for
 * lines. The functions under test are called with plain values, so no screen or engine is needed.
 * Expected texts are compared in full, so a change of wording, order, separator or one-based
 * numbering shows up here.
 */
#include "single_image_scan/single_image_scan_texts.h"

#include <gtest/gtest.h>

namespace kavrix::single_image_texts {
namespace {

// Two sections hold the given choices, and each question count follows from its list's size. The
// choice count is 5, so indexes 0 to 4 have the letters A to E.
OmrSheetResult readWithSections(ChoiceList first, ChoiceList second) {
    OmrSheetResult result;
    result.processingMs = 87;
    result.netScore = 12;
    result.sections = {OmrSectionResult{0, "Türkçe", static_cast<int>(first.size()), 5, first},
                       OmrSectionResult{1, "Fen", static_cast<int>(second.size()), 5, second}};
    return result;
}

TEST(SingleImageScanTexts, ReadMessageTellsMarksOrTheirAbsence) {
    // The marks are 0 and 3, and the nullopt is a blank, so two sections give 2 grids and 2 marks.
    EXPECT_EQ(readFinishedText(readWithSections({0, std::nullopt}, {3})), "Okundu: 2 grid · 2 işaret · 87 ms");
    EXPECT_EQ(readFinishedText(readWithSections({std::nullopt}, {std::nullopt})),
              "Okundu ama işaret bulunamadı. Köşeleri kontrol edip tekrar deneyin.");
}

TEST(SingleImageScanTexts, StageHintFollowsViewAndStaleness) {
    struct Case {
        ScanStageMode view;
        bool flatStale;
        bool resultStale;
        std::optional<StageHint> hint;
    };
    const StageHint dragging{"Turuncu köşeleri kağıdın 4 köşesine sürükleyin", false};
    // Each view looks only at its own flag: flat ignores a stale result, and corners shows the
    // dragging hint even when both flags are set.
    const Case cases[] = {
        {ScanStageMode::corners, true, true, dragging},
        {ScanStageMode::flat, true, false, StageHint{"Köşeler değişti — güncel görüntü için tekrar Düzleştir", true}},
        {ScanStageMode::flat, false, true, std::nullopt},
        {ScanStageMode::overlay, true, true, StageHint{"Köşeler değişti — güncel sonuç için tekrar Oku", true}},
        {ScanStageMode::overlay, false, false, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(stageHint(c.view, c.flatStale, c.resultStale), c.hint);
}

TEST(SingleImageScanTexts, DockPillFirstMatchWins) {
    const OmrSheetResult result = readWithSections({0, 1}, {2});
    struct Case {
        bool error;
        const OmrSheetResult* live;
        std::optional<CornersSource> source;
        StatusPill pill;
    };
    // The rows go from strongest to weakest: an error hides the live result, and a live result
    // hides the corners source. The second row has 2 + 1 marks and a net score of 12 printed with
    // two decimals. Sources notFound and other share a label but differ in tone.
    const Case cases[] = {
        {true, &result, CornersSource::detected, {"Uyarı · Detay için açın", StatusTone::warn}},
        {false, &result, CornersSource::notFound, {"3 işaret · Net 12.00", StatusTone::ok}},
        {false, nullptr, std::nullopt, {"Hazırlanıyor...", StatusTone::info}},
        {false, nullptr, CornersSource::detected, {"Kağıt Algılandı", StatusTone::ok}},
        {false, nullptr, CornersSource::manual, {"Elle Köşe", StatusTone::ok}},
        {false, nullptr, CornersSource::notFound, {"Köşeleri Ayarlayın", StatusTone::warn}},
        {false, nullptr, CornersSource::other, {"Köşeleri Ayarlayın", StatusTone::ok}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dockStatusPill(c.error, c.live, c.source), c.pill) << c.pill.label.toStdString();
}

TEST(SingleImageScanTexts, ResultCardLines) {
    OmrSheetResult result = readWithSections({0, std::nullopt, 4}, {7});
    SuspectStrip open;
    open.questionIndex = 2;
    open.kind = SuspectKind::doubleMark;
    // Indexes 1 and 3 print as B/D, while 6 lies beyond the five choices and gets no letter.
    // Question index 2 prints as 3.
    open.choices = {1, 3, 6};
    SuspectStrip faint = open;
    faint.questionIndex = 0;
    faint.kind = SuspectKind::faintSecond;
    faint.choices = {};
    SuspectStrip decided = open;
    // A resolved strip yields no line, which is why three strips give two lines below.
    decided.resolved = true;
    result.suspectStrips = {open, faint, decided};

    // A blank prints as a middle dot, and choice 7, which has no letter among five, prints as a
    // question mark.
    EXPECT_EQ(resultSectionLines(result), (QStringList{"Türkçe: A·E", "Fen: ?"}));
    const QList<SuspectLine> lines = resultSuspectLines(result);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].text, "⚠ Soru 3: Çift İşaret (B/D)");
    EXPECT_TRUE(lines[0].doubleMark);
    EXPECT_EQ(lines[1].text, "⚠ Soru 1: Şüpheli Çift İşaret");
    EXPECT_FALSE(lines[1].doubleMark);

    result.reviewReason = "Bu form başka bir sınava ait: TYT Genel";
    const QList<SuspectLine> flagged = resultSuspectLines(result);
    ASSERT_EQ(flagged.size(), 3);
    EXPECT_EQ(flagged[0].text, "⚠ Bu form başka bir sınava ait: TYT Genel");
    EXPECT_FALSE(flagged[0].doubleMark);
    // A cleared reason is an empty text.
    result.reviewReason = "";
    EXPECT_EQ(resultSuspectLines(result), lines);
}

TEST(SingleImageScanTexts, ResultCardNamesEachDoubtfulIdentityField) {
    OmrSheetResult result = readWithSections({0}, {});
    // The fields are given booklet first and the columns as 9, 2, yet the student number comes out
    // first with sorted, one-based places 3 and 10. A single-column field names no place, since
    // there is only one.
    result.detectedFields = {{.kind = "booklet", .value = "", .columns = 1, .suspectColumns = {0}},
                             {.kind = "studentNumber", .value = "0123456789", .columns = 10, .suspectColumns = {9, 2}}};
    const QList<SuspectLine> lines = resultSuspectLines(result);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].text, "⚠ Öğrenci No: Şüpheli haneler: 3, 10");
    EXPECT_EQ(lines[1].text, "⚠ Kitapçık: Okuma şüpheli");
    EXPECT_FALSE(lines[0].doubleMark);
}

TEST(SingleImageScanTexts, CornersSourceReadsTheEngineTextsAndNothingElse) {
    // The match is exact and case-sensitive: "Auto" and the empty text both fall to other.
    const struct {
        std::string text;
        CornersSource source;
    } cases[] = {{"auto", CornersSource::detected}, {"manual", CornersSource::manual},
                 {"none", CornersSource::notFound}, {"fiducial", CornersSource::other},
                 {"Auto", CornersSource::other},    {"", CornersSource::other}};
    for (const auto& c : cases) EXPECT_EQ(cornersSourceOf(c.text), c.source) << c.text;
}

TEST(SingleImageScanTexts, CornersSourcePillAndFileName) {
    EXPECT_EQ(cornersSourcePill(CornersSource::detected), (StatusPill{"Kağıt Otomatik Bulundu", StatusTone::ok}));
    EXPECT_EQ(cornersSourcePill(CornersSource::manual), (StatusPill{"Elle Köşe", StatusTone::ok}));
    EXPECT_EQ(cornersSourcePill(CornersSource::notFound), (StatusPill{"Kağıt Bulunamadı", StatusTone::warn}));
    EXPECT_EQ(cornersSourcePill(CornersSource::other), (StatusPill{"Kağıt Bulunamadı", StatusTone::ok}));
    // Both separators are cut whatever the platform, and a dot in a directory name does not
    // disturb the result.
    EXPECT_EQ(fileNameOf("/scans/a.b/sheet.jpg"), "sheet.jpg");
    EXPECT_EQ(fileNameOf("C:\\scans\\sheet.png"), "sheet.png");
}

}  // namespace
}  // namespace kavrix::single_image_texts
