#pragma once

#include "entities/omr_sheet_result.h"

#include <QString>

namespace kavrix {

// What adding results to the app's session from outside the app came to.
struct KeptSessionAppend {
    bool added = false;
    // For the operator: how many were added, or why none were (with what the session's start
    // found wrong, if anything).
    QString message;
};

// Puts the results (newest first) in front of the kept session of the data folder, with their
// images, as one hand-over. The caller holds the folder's lock.
KeptSessionAppend appendToKeptSession(const QString& folder, const SheetResultList& results);

}  // namespace kavrix
