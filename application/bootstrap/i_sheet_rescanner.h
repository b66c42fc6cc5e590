#pragma once

#include "entities/exam_template.h"
#include "entities/omr_sheet_result.h"
#include "entities/sheet_rescan_outcome.h"

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

namespace kavrix {

// Reads one stored sheet again (the batch folder source in the application; a fake in tests).
class ISheetRescanner {
public:
    virtual ~ISheetRescanner() = default;

    // `corners`: eight normalised numbers x0, y0 .. x3, y3, or absent to let the engine find the paper.
    // Gives a fresh reading that keeps the result's id, imagePath, answerKey and choiceCount, or the
    // reason there is none (no engine, the image is gone, the engine did not answer "ok"). May also
    // throw. `knownTemplates` name the exam of a sheet that belongs to another one.
    virtual QCoro::Task<SheetRescanOutcome> rescanWithCorners(std::optional<std::vector<double>> corners,
                                                              OmrSheetResult result, ExamTemplate examTemplate,
                                                              std::vector<ExamTemplate> knownTemplates) = 0;
};

}  // namespace kavrix
