/*
 * Supplies the wording that lists of results share. sheetReviewNeed returns at the first cause
 * that applies, so the order of its tests decides which one the operator sees.
 */
#include "scan_result_texts.h"

#include <algorithm>

namespace kavrix {

QString suspectKindText(SuspectKind kind) {
    const std::string_view label = suspectKindRowLabel(kind);
    // The length is passed along because a string_view need not end in a zero byte.
    return QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
}

// The pointer leads into the sheet's own strips, so it must not outlive `result`; null when no
// strip is open.
const SuspectStrip* firstOpenSuspect(const OmrSheetResult& result) {
    const auto it = std::find_if(result.suspectStrips.begin(), result.suspectStrips.end(),
                                 [](const SuspectStrip& strip) { return strip.isOpen(); });
    return it == result.suspectStrips.end() ? nullptr : &*it;
}

std::optional<SheetReviewNeed> sheetReviewNeed(const OmrSheetResult& result) {
    const auto needs = [](const std::string& text) { return SheetReviewNeed{QString::fromStdString(text)}; };
    if (const auto reason = result.openReviewReason()) return needs(*reason);
    if (const SuspectStrip* strip = firstOpenSuspect(result)) {
        // Question index 4 is shown as "Soru 5".
        return SheetReviewNeed{
            QStringLiteral("%1 (Soru %2)").arg(suspectKindText(strip->kind)).arg(strip->questionIndex + 1), true};
    }
    if (const auto missing = result.missingIdentityLabel()) return needs(*missing);
    if (const auto doubtful = result.doubtfulIdentityLabel()) return needs(*doubtful);
    return std::nullopt;
}

QString netScoreText(double net) { return QString::number(net, 'f', 2); }

}  // namespace kavrix
