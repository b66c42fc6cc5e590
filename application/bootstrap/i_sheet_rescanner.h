#pragma once

#include "entities/exam_template.h"
#include "entities/omr_sheet_result.h"

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

namespace kavrix {

// Reads one stored sheet again (the batch folder source in the application; a fake in tests).
class ISheetRescanner {
public:
    virtual ~ISheetRescanner() = default;

    // `corners`: eight normalised numbers x0, y0 .. x3, y3, or absent to let the engine find the paper.
    // Gives a fresh reading that keeps the result's id, imagePath, answerKey and choiceCount, or absent
    // when there is no engine, the image is gone or the engine did not answer "ok". May also throw.
    virtual QCoro::Task<std::optional<OmrSheetResult>> rescanWithCorners(
        std::optional<std::vector<double>> corners, OmrSheetResult result, ExamTemplate examTemplate) = 0;
};

} // namespace kavrix
