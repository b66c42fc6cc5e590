/*
 * Turns one scanned sheet result into what a results row shows: its booklet colour and badge,
 * answer preview, chips and status badge, and whether a filter keeps it. The functions hold no
 * state. The chip list reuses the booklet tone and the answer preview, so both follow one rule
 * wherever they appear.
 */
#include "results_row_presentation.h"

#include "scan_result_texts.h"

namespace kavrix {

namespace {

// The limit counts the characters before the ellipsis: 20 characters stay whole, while 21 become
// 20 plus "...", 23 in all.
constexpr qsizetype kPreviewMaxChars = 20;
const QString kPreviewEllipsis = QStringLiteral("...");

QString qt(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// The ok and suspect filters are exact opposites, so each result falls under one of them and their
// counts add up to the count of all.
bool resultsFilterKeeps(ResultsFilter filter, const OmrSheetResult& result) {
    switch (filter) {
        case ResultsFilter::ok:
            return !result.hasSuspects();
        case ResultsFilter::suspect:
            return result.hasSuspects();
        case ResultsFilter::all:
            break;
    }
    return true;
}

QString bookletToneName(const std::string& booklet) {
    const QString upper = qt(booklet).toUpper();
    if (upper == QLatin1String("A")) return QStringLiteral("primary");
    if (upper == QLatin1String("B")) return QStringLiteral("accent");
    if (upper == QLatin1String("C")) return QStringLiteral("warning");
    if (upper == QLatin1String("D")) return QStringLiteral("success");
    return QStringLiteral("textMuted");
}

QString bookletBadgeText(const std::string& booklet) { return booklet.empty() ? QStringLiteral("?") : qt(booklet); }

QString answerPreview(const std::string& answersString) {
    QString preview = qt(answersString).replace(QLatin1Char('-'), QLatin1Char('*'));
    if (preview.size() > kPreviewMaxChars) preview = preview.left(kPreviewMaxChars) + kPreviewEllipsis;
    return preview;
}

std::vector<ResultMetaChip> resultMetaChips(const OmrSheetResult& result) {
    const QString muted = QStringLiteral("textMuted");
    std::vector<ResultMetaChip> chips;
    if (!result.studentNumber.empty()) chips.push_back({QStringLiteral("No: ") + qt(result.studentNumber), muted});
    chips.push_back({QStringLiteral("Kitapçık ") + qt(result.booklet), bookletToneName(result.booklet)});
    chips.push_back({QStringLiteral("%1 İşaretli").arg(result.markedCount()), QStringLiteral("success")});
    chips.push_back({QStringLiteral("%1 Boş").arg(result.emptyCount()), muted});
    const QString preview = answerPreview(result.answersString());
    // An empty preview adds no chip; the third value switches this chip to monospace.
    if (!preview.isEmpty()) chips.push_back({preview, muted, true});
    return chips;
}

ResultStatusBadge resultStatusBadge(const OmrSheetResult& result) {
    // A pending review need comes before the synced state, so a transferred sheet that still needs
    // review shows the warning instead of "Aktarıldı ✓".
    if (const auto need = sheetReviewNeed(result)) return {need->text, true, need->namesSuspectQuestion};
    return {result.synced ? QStringLiteral("Aktarıldı ✓") : QStringLiteral("Okundu ✓"), false, false};
}

}  // namespace kavrix
