#pragma once

#include "entities/exam_template.h"
#include "entities/omr_sheet_result.h"

#include <string>

namespace kavrix {

class IResultExporter {
public:
    virtual ~IResultExporter() = default;

    // The bytes of the whole export file.
    virtual std::string exportResults(const SheetResultList& results, const ExamTemplate& activeTemplate) const = 0;
};

}  // namespace kavrix
