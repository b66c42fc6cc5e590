#pragma once

#include <vector>

#include "entities/omr_sheet_result.h"

namespace kavrix {

// Sheets for the pictures of the interface: with and without sections, with open suspects, with
// missing identity and already synced ones; newest first as the store would hold them.
std::vector<OmrSheetResult> demoResults();

}  // namespace kavrix
