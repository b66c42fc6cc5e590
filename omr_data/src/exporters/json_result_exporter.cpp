/*
 * Builds one JSON document from the template's data and the sheets, then turns it into text. The
 * clock is read on each export, so two exports of the same results can differ in that member.
 */
#include "exporters/json_result_exporter.h"

#include "entities/mark_json.h"
#include "exporters/export_timestamp.h"

#include <utility>

namespace kavrix {

JsonResultExporter::JsonResultExporter(Clock clock) : _clock(std::move(clock)) {}

std::string JsonResultExporter::exportResults(const SheetResultList& results,
                                              const ExamTemplate& activeTemplate) const {
    // Starting as an array makes an empty result list come out as [] and not as null.
    auto sheets = nlohmann::ordered_json::array();
    for (const SheetResultPtr& result : results)
        sheets.push_back(result->toMarkJson(activeTemplate.templateId, activeTemplate.templateTitle));

    // ordered_json keeps members in the order they are assigned, so moving a line below changes
    // the output.
    nlohmann::ordered_json document;
    document["templateId"] = activeTemplate.templateId;
    document["templateTitle"] = activeTemplate.templateTitle;
    document["questionCount"] = activeTemplate.questionCount;
    document["choiceCount"] = activeTemplate.choiceCount;
    document["exportedAt"] = formatExportTimestamp(_clock());
    document["sheets"] = std::move(sheets);
    return toJsonText(document);
}

}  // namespace kavrix
