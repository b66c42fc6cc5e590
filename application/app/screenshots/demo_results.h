#pragma once

#include <QString>

#include <vector>

#include "entities/omr_sheet_result.h"

namespace kavrix {

// The folder of sheets the build draws for the demonstration results, beside the executable.
QString demoSheetFolder();

// A folder for pictures a scene draws itself, inside a temporary folder of this process alone
// (two screenshot runs at once must not read each other's half-written files), which the run
// removes when it ends.
QString demoScratchRoot();
QString demoScratchFolder(const QString& name);

// Sheets for the pictures of the interface, read from the drawn sheets so that every image,
// choice, identity and flagged question agrees with the sheet shown: with and without sections,
// with open suspects, with missing identity and already synced ones; newest first as the store
// would hold them. Empty when the drawn sheets are missing.
const std::vector<OmrSheetResult>& demoResults();

}  // namespace kavrix
