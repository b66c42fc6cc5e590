#pragma once

#include "entities/omr_sheet_result.h"
#include "failures/omr_failure.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace kavrix {

// One processed file of a batch run. Exactly one of `result` and `failure` is present.
struct BatchScanFileProgress {
    QString filePath;
    // The last segment of the path.
    QString fileName;
    std::int64_t byteCount = 0;
    // Files reported so far, this one included (1 for the first record).
    int completed = 0;
    // Files of the run.
    int total = 0;
    std::optional<OmrSheetResult> result;
    // kDecodeFailure when the file was rejected.
    std::shared_ptr<const OmrFailure> failure;
};

} // namespace kavrix
