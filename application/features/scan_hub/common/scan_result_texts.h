#pragma once

#include "entities/omr_sheet_result.h"

#include <QString>

#include <optional>

namespace kavrix {

// "Çift İşaret", "Şüpheli Çift İşaret" or "Şüpheli".
QString suspectKindText(SuspectKind kind);

// The first strip of the sheet that no operator has decided yet.
const SuspectStrip* firstOpenSuspect(const OmrSheetResult& result);

// Why a read sheet needs the operator's look, in the words every list of results shows, or none
// when it is clean. It names the same causes as OmrSheetResult::hasSuspects, so a row's pill agrees
// with the "Şüpheli" filter: the review reason first (a form of another exam outweighs its marks),
// then the first open suspect question, a missing identity field, a doubtful one.
struct SheetReviewNeed {
    QString text;
    // An open suspect question, settled in the resolver; every other need on the detail page.
    bool namesSuspectQuestion = false;

    bool operator==(const SheetReviewNeed&) const = default;
};
std::optional<SheetReviewNeed> sheetReviewNeed(const OmrSheetResult& result);

// Net scores are always shown with exactly two decimals.
QString netScoreText(double net);

}  // namespace kavrix
