/*
 * Checks the pill, counts, timing and row text that the batch screen derives from plain data. The
 * first two tests hand figures and worker counts straight to the batch_figures functions. The
 * others build an OmrSheetResult with the sheet and strip helpers, change the fields under test
 * and compare what batchResultRow returns for it and a source path. No test here waits on a
 * coroutine or fills a store, so the expectations follow from the values in the tables alone.
 */
#include "batch_folder/batch_result_row.h"
#include "batch_folder/batch_run_figures.h"

#include <gtest/gtest.h>

namespace kavrix {
namespace {

TEST(BatchRunFigures, FiguresAndTheirFormats) {
    struct Case {
        BatchRunFigures figures;
        QString pill;
        StatusTone tone;
        QString forms;
        QString timing;
        double progress;
    };
    // The figures are positional: running flag, sheets done, total, elapsed milliseconds, errors.
    // 12340 ms over 10 sheets gives 12.34 sn and 1234.0 ms per sheet; 1000 ms over 3 gives 333.3.
    // The average divides by the sheets done, not the total: 30 ms with 0 of 4 done must print
    // 0.0, not 7.5 and not a division by zero. The error part appears just for a nonzero count.
    const Case cases[] = {
        {{false, 0, 0, 0, 0}, "Hazır", StatusTone::ok, "0 / 0 Form", "0.00 sn (0.0 ms/kağıt)", 0.0},
        {{true, 0, 4, 30, 0}, "Çalışıyor", StatusTone::info, "0 / 4 Form", "0.03 sn (0.0 ms/kağıt)", 0.0},
        {{false, 10, 10, 12340, 0}, "Tamamlandı ✓", StatusTone::ok, "10 / 10 Form", "12.34 sn (1234.0 ms/kağıt)", 1.0},
        {{false, 3, 3, 1000, 1},
         "Tamamlandı ✓",
         StatusTone::ok,
         "3 / 3 Form · 1 Hata",
         "1.00 sn (333.3 ms/kağıt)",
         1.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(batch_figures::statusPill(c.figures), (StatusPill{c.pill, c.tone}));
        EXPECT_EQ(batch_figures::formsText(c.figures), c.forms);
        EXPECT_EQ(batch_figures::timingText(c.figures), c.timing);
        EXPECT_DOUBLE_EQ(batch_figures::progress(c.figures), c.progress);
    }
}

TEST(BatchRunFigures, WorkerCountIsThePoolSize) {
    // The three inputs pin a clamp from both sides: 1 is raised to 2, 6 passes through unchanged
    // and 16 is cut to 8.
    EXPECT_EQ(batch_figures::workerCount(1), 2);
    EXPECT_EQ(batch_figures::workerCount(6), 6);
    EXPECT_EQ(batch_figures::workerCount(16), 8);
}

// The defaults describe a sheet with nothing to warn about, so a test that spoils one field knows
// which field caused the warning. The 87 ms come back in the pill of such a sheet.
OmrSheetResult sheet(ChoiceList choices) {
    OmrSheetResult result;
    result.id = "r1";
    result.studentName = "Ali Veli";
    result.studentNumber = "123";
    result.booklet = "A";
    result.processingMs = 87;
    result.detectedChoices = std::move(choices);
    return result;
}

// The question is a zero-based index, while the pill counts from one: index 4 is shown as "Soru
// 5".
SuspectStrip strip(int question, SuspectKind kind, bool resolved = false) {
    SuspectStrip s;
    s.questionIndex = question;
    s.kind = kind;
    s.resolved = resolved;
    return s;
}

TEST(BatchResultRow, SubtitleCutsLongAnswersAfterFourteenLetters) {
    // Fourteen answers are exactly the limit, so all the letters appear and no dots follow. Choice
    // 0 prints as A.
    const ChoiceList fourteen(14, Choice{0});
    EXPECT_EQ(batchResultRow(sheet(fourteen), "/s/a.jpg").subtitle,
              "Kitapçık A · 14 İşaretli · 0 Boş · Cevaplar: AAAAAAAAAAAAAA");
    // One answer past the limit. The fifteenth is blank, which gives 14 marked and 1 blank, and
    // the text ends in dots after fourteen letters.
    ChoiceList fifteen(15, Choice{1});
    fifteen[14] = std::nullopt;
    EXPECT_EQ(batchResultRow(sheet(fifteen), "/s/a.jpg").subtitle,
              "Kitapçık A · 14 İşaretli · 1 Boş · Cevaplar: BBBBBBBBBBBBBB...");

    // The sheet's own choice list is empty here, so the 3 marked answers must come from the
    // sections: {0, 1} gives AB, {2} gives C, and a bar separates them.
    OmrSheetResult withSections = sheet({});
    withSections.sections = {OmrSectionResult{0, "Fizik", 2, 5, {0, 1}}, OmrSectionResult{1, "Kimya", 1, 5, {2}}};
    EXPECT_EQ(batchResultRow(withSections, "/s/a.jpg").subtitle,
              "2 Ders/Grid · Kitapçık A · 3 İşaretli · 0 Boş · Cevaplar: AB|C");
}

TEST(BatchResultRow, ThumbnailOnlyForPicturesTheListCanShow) {
    struct Case {
        std::optional<std::string> flat;
        QString source;
        QString image;
        bool thumbnail;
    };
    // The flattened picture takes precedence over the source, and the extension of the chosen path
    // decides on the thumbnail, whatever its case. A .tif flat picture therefore hides the
    // thumbnail although the source is a .png.
    const Case cases[] = {
        {std::nullopt, "/s/scan.JPG", "/s/scan.JPG", true},
        {"/cache/flat.jpeg", "/s/scan.pdf", "/cache/flat.jpeg", true},
        {"/cache/flat.tif", "/s/scan.png", "/cache/flat.tif", false},
        {std::nullopt, "/s/scan.webp", "/s/scan.webp", true},
        {std::nullopt, "/s/scan.pdf", "/s/scan.pdf", false},
        {"", "/s/scan.png", "/s/scan.png", true},
    };
    for (const Case& c : cases) {
        OmrSheetResult result = sheet({0});
        result.flatImagePath = c.flat;
        const BatchResultRow row = batchResultRow(result, c.source);
        EXPECT_EQ(row.imagePath, c.image);
        EXPECT_EQ(row.showsThumbnail, c.thumbnail) << c.image.toStdString();
    }
}

TEST(BatchResultRow, StatusPillAndWhatItsTapOpens) {
    OmrSheetResult clean = sheet({0, 1});
    OmrSheetResult suspect = clean;
    // Two causes compete on this sheet: the open strip must win over the booklet "-". The resolved
    // strip comes first in the list and has to be skipped, so the pill names question 5 and not
    // question 1.
    suspect.suspectStrips = {strip(0, SuspectKind::doubleMark, true), strip(4, SuspectKind::faintSecond)};
    suspect.booklet = "-";
    OmrSheetResult noNumber = clean;
    noNumber.studentNumber = " ? ";
    OmrSheetResult resolvedOnly = clean;
    resolvedOnly.suspectStrips = {strip(2, SuspectKind::ambiguous, true)};
    OmrSheetResult doubtfulNumber = clean;
    // The number itself stays "123", so it counts as read; the one suspect column is what makes it
    // doubtful and selects a different label from the unread case.
    doubtfulNumber.detectedFields = {{.kind = "studentNumber", .value = "1", .columns = 10, .suspectColumns = {9}}};
    // A missing booklet is the stronger word on the same sheet.
    OmrSheetResult doubtfulAndNoBooklet = doubtfulNumber;
    doubtfulAndNoBooklet.booklet = "";

    struct Case {
        const OmrSheetResult* result;
        StatusPill pill;
        BatchPillAction action;
    };
    const Case cases[] = {
        {&clean, {"87 ms ✓", StatusTone::ok}, BatchPillAction::none},
        {&suspect, {"Şüpheli Çift İşaret (Soru 5)", StatusTone::warn}, BatchPillAction::resolveSuspect},
        {&noNumber, {"Şüpheli (No Okunamadı)", StatusTone::warn}, BatchPillAction::openDetail},
        {&resolvedOnly, {"87 ms ✓", StatusTone::ok}, BatchPillAction::none},
        {&doubtfulNumber, {"Şüpheli (No Belirsiz)", StatusTone::warn}, BatchPillAction::openDetail},
        {&doubtfulAndNoBooklet, {"Şüpheli (Kitapçık Yok)", StatusTone::warn}, BatchPillAction::openDetail},
    };
    for (const Case& c : cases) {
        const BatchResultRow row = batchResultRow(*c.result, "/s/a.jpg");
        EXPECT_EQ(row.pill, c.pill) << c.pill.label.toStdString();
        EXPECT_EQ(row.pillAction, c.action) << c.pill.label.toStdString();
    }
}

}  // namespace
}  // namespace kavrix
