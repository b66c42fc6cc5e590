/*
 * Turns the state of the single-image flow into the Turkish texts and pills its screen shows. The
 * functions keep no state: the same input gives the same text, and the order of their checks
 * decides which message wins. The result lines build on two small helpers that turn choice indices
 * into letters.
 */
#include "single_image_scan_texts.h"

#include "../common/identity_doubt_text.h"
#include "../common/scan_result_texts.h"

namespace kavrix::single_image_texts {

namespace {

constexpr QChar kBlankChoice = QChar(0x00B7);  // "·"
// The readers give indices below the template's choice count; anything without a letter still
// counts as marked, so it shows as a question mark rather than as blank.
constexpr QChar kUnknownChoice = QLatin1Char('?');

// An absent choice is blank, while a present one without a letter becomes "?", so the two stay
// distinguishable.
QString choiceText(const Choice& choice) {
    if (!choice) return QString(kBlankChoice);
    const auto letter = choiceLetter(*choice);
    return letter ? QString::fromLatin1(letter->data(), static_cast<qsizetype>(letter->size()))
                  : QString(kUnknownChoice);
}

// The leading space lets the caller append this straight after the kind: candidates B and D give "
// (B/D)". Indices without a letter are skipped, and if none is left the brackets go too.
QString candidateLetters(const std::vector<int>& choices) {
    QStringList letters;
    for (int choice : choices) {
        if (const auto letter = choiceLetter(choice))
            letters << QString::fromLatin1(letter->data(), static_cast<qsizetype>(letter->size()));
    }
    return letters.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(letters.join(QLatin1Char('/')));
}

}  // namespace

QString fileNameOf(const QString& path) {
    // lastIndexOf gives -1 when a separator is absent, so a bare name is returned whole. For
    // "C:\scans/a.png" the separators are at 2 and 8; the later one wins and "a.png" remains.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

StatusPill cornersSourcePill(CornersSource source) {
    switch (source) {
        case CornersSource::detected:
            return {QStringLiteral("Kağıt Otomatik Bulundu"), StatusTone::ok};
        case CornersSource::manual:
            return {QStringLiteral("Elle Köşe"), StatusTone::ok};
        case CornersSource::notFound:
            return {QStringLiteral("Kağıt Bulunamadı"), StatusTone::warn};
        case CornersSource::other:
            break;
    }
    // Reached for CornersSource::other, which shares the notFound text but keeps the ok tone.
    return {QStringLiteral("Kağıt Bulunamadı"), StatusTone::ok};
}

// A stale flag counts only in the view that shows the stale picture: flatStale gives no hint while
// the overlay is open. The corners view shows its instruction whatever the flags are.
std::optional<StageHint> stageHint(ScanStageMode view, bool flatStale, bool resultStale) {
    if (view == ScanStageMode::flat && flatStale)
        return StageHint{QStringLiteral("Köşeler değişti — güncel görüntü için tekrar Düzleştir"), true};
    if (view == ScanStageMode::overlay && resultStale)
        return StageHint{QStringLiteral("Köşeler değişti — güncel sonuç için tekrar Oku"), true};
    if (view == ScanStageMode::corners)
        return StageHint{QStringLiteral("Turuncu köşeleri kağıdın 4 köşesine sürükleyin"), false};
    return std::nullopt;
}

StatusPill dockStatusPill(bool hasError, const OmrSheetResult* liveResult, std::optional<CornersSource> cornersSource) {
    // An error hides even a live result, so the operator sees the warning first.
    if (hasError) return {QStringLiteral("Uyarı · Detay için açın"), StatusTone::warn};
    if (liveResult) {
        return {
            QStringLiteral("%1 işaret · Net %2").arg(liveResult->markedCount()).arg(netScoreText(liveResult->netScore)),
            StatusTone::ok};
    }
    // Without a source no detection has been reported yet, which is different from notFound.
    if (!cornersSource) return {QStringLiteral("Hazırlanıyor..."), StatusTone::info};
    switch (*cornersSource) {
        case CornersSource::detected:
            return {QStringLiteral("Kağıt Algılandı"), StatusTone::ok};
        case CornersSource::manual:
            return {QStringLiteral("Elle Köşe"), StatusTone::ok};
        case CornersSource::notFound:
            return {QStringLiteral("Köşeleri Ayarlayın"), StatusTone::warn};
        case CornersSource::other:
            break;
    }
    return {QStringLiteral("Köşeleri Ayarlayın"), StatusTone::ok};
}

// A read without marks still counts as finished, but the text sends the operator back to the
// corners. Two sections, 38 marks and 412 ms give "Okundu: 2 grid · 38 işaret · 412 ms".
QString readFinishedText(const OmrSheetResult& result) {
    if (result.markedCount() > 0) {
        return QStringLiteral("Okundu: %1 grid · %2 işaret · %3 ms")
            .arg(result.sections.size())
            .arg(result.markedCount())
            .arg(result.processingMs);
    }
    return QStringLiteral("Okundu ama işaret bulunamadı. Köşeleri kontrol edip tekrar deneyin.");
}

QStringList resultSectionLines(const OmrSheetResult& result) {
    QStringList lines;
    for (const OmrSectionResult& section : result.sections) {
        QString choices;
        for (const Choice& choice : section.detectedChoices) choices += choiceText(choice);
        // Both values go into one arg call, so a "%2" inside a section name is not taken for a
        // placeholder. Choices A, blank, C read "A·C".
        lines << QStringLiteral("%1: %2").arg(QString::fromStdString(section.name), choices);
    }
    return lines;
}

QList<SuspectLine> resultSuspectLines(const OmrSheetResult& result) {
    QList<SuspectLine> lines;
    // A form of another exam doubts the whole score, so it leads.
    if (const auto reason = result.openReviewReason())
        lines << SuspectLine{.text = QStringLiteral("⚠ ") + QString::fromStdString(*reason)};
    // Identity doubts come before the strips and leave doubleMark false.
    for (const IdentityDoubt& doubt : result.identityDoubts())
        lines << SuspectLine{
            .text = QStringLiteral("⚠ %1: %2").arg(identityFieldLabel(doubt.kind), identityDoubtText(doubt))};
    for (const SuspectStrip& strip : result.suspectStrips) {
        if (!strip.isOpen()) continue;
        // questionIndex counts from zero, the operator from one: index 11 is shown as "Soru 12".
        const QString text = QStringLiteral("⚠ Soru %1: %2%3")
                                 .arg(strip.questionIndex + 1)
                                 .arg(suspectKindText(strip.kind), candidateLetters(strip.choices));
        lines << SuspectLine{.text = text, .doubleMark = strip.kind == SuspectKind::doubleMark};
    }
    return lines;
}

}  // namespace kavrix::single_image_texts
