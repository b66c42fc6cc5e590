#pragma once

#include "entities/exam_template.h"
#include "entities/omr_sheet_result.h"

#include <QByteArray>

#include <nlohmann/json.hpp>

namespace kavrix::testing {

// The results a JSON export was made from, as far as the exports show them: everything the CSV,
// DAT and JSON exporters write (identity, answers or sections, open suspects, fields, time).
SheetResultList resultsFromJsonExport(const nlohmann::ordered_json& document);

// The template header of a JSON export (id, title, counts).
ExamTemplate templateFromJsonExport(const nlohmann::ordered_json& document);

// The export text without its "exportedAt" line, the one member that differs between runs.
QByteArray withoutExportedAt(const QByteArray& jsonText);

}  // namespace kavrix::testing
