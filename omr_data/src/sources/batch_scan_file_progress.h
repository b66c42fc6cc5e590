#pragma once

#include "entities/omr_sheet_result.h"
#include "failures/omr_failure.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace kavrix {

// One processed page of a batch run: a whole file, or one page of a multi-page PDF or TIFF.
// Exactly one of `result` and `failure` is present.
struct BatchScanFileProgress {
    QString filePath;
    // The last segment of the path.
    QString fileName;
    std::int64_t byteCount = 0;
    // Records reported so far, this one included (1 for the first record).
    int completed = 0;
    // Records of the run known so far: a multi-page document adds its pages once its first page
    // has been read.
    int total = 0;
    std::optional<OmrSheetResult> result;
    // A ReadingRejection (status and Turkish reason) when the page was rejected.
    std::shared_ptr<const OmrFailure> failure;
    // 1-based page of a document of several pages; 0 for a file of one page.
    int page = 0;

    // The file name, with " · s. {page}" for a page of a multi-page document.
    QString displayName() const { return page > 0 ? QStringLiteral("%1 · s. %2").arg(fileName).arg(page) : fileName; }
};

}  // namespace kavrix
