#pragma once

#include "../common/scan_status_pill.h"

#include "entities/omr_sheet_result.h"

#include <QString>

namespace kavrix {

// What a tap on a row's status pill opens.
enum class BatchPillAction { none, resolveSuspect, openDetail };

// One row of the batch results list, as shown.
struct BatchResultRow {
    QString resultId;
    QString title;
    QString subtitle;
    // The flat image, else the file the row was read from.
    QString imagePath;
    // A thumbnail for JPEG, PNG and WebP files; other files show a document avatar.
    bool showsThumbnail = false;
    StatusPill pill;
    BatchPillAction pillAction = BatchPillAction::none;

    bool operator==(const BatchResultRow&) const = default;
};

// `sourcePath` is the file the row was read from.
BatchResultRow batchResultRow(const OmrSheetResult& result, const QString& sourcePath);

// The row of a rejected file or page: its name and why it was rejected; it opens nothing.
BatchResultRow batchRejectedRow(const QString& displayName, const QString& reason);

}  // namespace kavrix
