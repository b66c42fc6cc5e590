#pragma once

#include "ports/i_result_exporter.h"

namespace kavrix {

// The results as a CSV table: a header line, then one line of seven fields per result.
// Quoting follows RFC 4180, so a spreadsheet opens every line as written.
class CsvResultExporter final : public IResultExporter {
public:
    std::string exportResults(const SheetResultList& results, const ExamTemplate& activeTemplate) const override;
};

}  // namespace kavrix
