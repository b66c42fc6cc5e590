#pragma once

#include "entities/omr_sheet_result.h"

#include <optional>
#include <string>

namespace kavrix {

// What a rescan gives: the fresh reading, or why there is none (the operator's Turkish reason).
struct SheetRescanOutcome {
    std::optional<OmrSheetResult> result;
    std::string failureReason;
};

}  // namespace kavrix
