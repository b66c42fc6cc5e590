/*
 * Turns a read sheet, or the name and reason of a rejected file, into the flat row the batch list
 * shows. For a read sheet the picture is chosen first, because the thumbnail flag is judged from
 * the chosen path; then sheetReviewNeed decides between a warning pill with an action and a timing
 * pill without one. Both builders work from their arguments alone and keep no state.
 */
#include "batch_result_row.h"

#include "../common/scan_result_texts.h"

#include <array>

namespace kavrix {

namespace {

// Longer answer strings are cut to this many characters and "...".
constexpr qsizetype kAnswersShown = 14;
const std::array<QString, 4> kThumbnailSuffixes{QStringLiteral(".jpg"), QStringLiteral(".jpeg"), QStringLiteral(".png"),
                                                QStringLiteral(".webp")};

// Only the ending of the path is compared, in any letter case, and the file is not opened: "A.JPG"
// passes, "a.pdf" does not.
bool isThumbnailFile(const QString& path) {
    for (const QString& suffix : kThumbnailSuffixes) {
        if (path.endsWith(suffix, Qt::CaseInsensitive)) return true;
    }
    return false;
}

// A string of exactly 14 characters stays whole; one of 15 becomes its first 14 and "...".
QString shownAnswers(const OmrSheetResult& result) {
    const QString answers = QString::fromStdString(result.answersString());
    return answers.size() <= kAnswersShown ? answers : answers.left(kAnswersShown) + QStringLiteral("...");
}

QString subtitleOf(const OmrSheetResult& result) {
    QString subtitle;
    if (!result.sections.empty()) subtitle = QStringLiteral("%1 Ders/Grid · ").arg(result.sections.size());
    subtitle += QStringLiteral("Kitapçık %1 · %2 İşaretli · %3 Boş · Cevaplar: %4")
                    .arg(QString::fromStdString(result.booklet))
                    .arg(result.markedCount())
                    .arg(result.emptyCount())
                    .arg(shownAnswers(result));
    return subtitle;
}

}  // namespace

BatchResultRow batchResultRow(const OmrSheetResult& result, const QString& sourcePath) {
    BatchResultRow row;
    row.resultId = QString::fromStdString(result.id);
    row.title = QString::fromStdString(result.studentName);
    row.subtitle = subtitleOf(result);
    // An empty flat path is how a cleared one is stored (copyWith cannot clear it).
    const bool hasFlat = result.flatImagePath && !result.flatImagePath->empty();
    row.imagePath = hasFlat ? QString::fromStdString(*result.flatImagePath) : sourcePath;
    row.showsThumbnail = isThumbnailFile(row.imagePath);
    if (const auto need = sheetReviewNeed(result)) {
        row.pill = {need->text, StatusTone::warn};
        row.pillAction = need->namesSuspectQuestion ? BatchPillAction::resolveSuspect : BatchPillAction::openDetail;
    } else {
        row.pill = {QStringLiteral("%1 ms ✓").arg(result.processingMs), StatusTone::ok};
    }
    return row;
}

// resultId stays empty and pillAction keeps its default, none, so the pill has no route.
BatchResultRow batchRejectedRow(const QString& displayName, const QString& reason) {
    BatchResultRow row;
    row.title = displayName;
    row.subtitle = reason;
    row.pill = {QStringLiteral("Hata"), StatusTone::warn};
    return row;
}

}  // namespace kavrix
