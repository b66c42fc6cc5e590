#pragma once

#include "ports/i_result_exporter.h"

namespace kavrix {

// The results in the fixed-column layout of classic optical mark readers (Sekonic, Bilsa): one line
// per result, number, name and booklet in columns of fixed width, then the answers. Widths count
// UTF-16 code units, so a Turkish name takes more bytes than positions.
class SekonicDatResultExporter final : public IResultExporter {
public:
    std::string exportResults(const SheetResultList& results, const ExamTemplate& activeTemplate) const override;
};

}  // namespace kavrix
