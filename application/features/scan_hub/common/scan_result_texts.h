#pragma once

#include "entities/omr_sheet_result.h"

#include <QString>

#include <optional>

namespace kavrix {

// "Çift İşaret", "Şüpheli Çift İşaret" or "Şüpheli".
QString suspectKindText(SuspectKind kind);

// The first strip of the sheet that no operator has decided yet.
const SuspectStrip* firstOpenSuspect(const OmrSheetResult& result);

// Net scores are always shown with exactly two decimals.
QString netScoreText(double net);

}  // namespace kavrix
