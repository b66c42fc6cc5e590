/*
 * Converts detected grids from the reader's JSON and into the mark JSON. listFromVision reads each
 * element through fromVisionJson, which leaves the type checks to the vision_json helpers; they
 * throw, so one bad element fails the whole list.
 */
#include "entities/omr_detected_field.h"

#include "entities/vision_json_members.h"

namespace kavrix {

nlohmann::ordered_json OmrDetectedField::toJson() const {
    nlohmann::ordered_json object;
    object["kind"] = kind;
    object["label"] = label;
    object["value"] = value;
    object["columns"] = columns;
    object["rows"] = rows;
    object["markedCount"] = markedCount;
    if (hasOpenDoubt()) object["suspectColumns"] = suspectColumns;
    return object;
}

OmrDetectedField OmrDetectedField::fromVisionJson(const nlohmann::ordered_json& object) {
    vision_json::requireObject(object, "detectedField");
    // resolved is not read, so a fresh field starts unsettled and its suspect columns count as
    // open doubt.
    return OmrDetectedField{
        .kind = vision_json::optionalText(object, "kind"),
        .label = vision_json::optionalText(object, "label"),
        .value = vision_json::optionalText(object, "value"),
        .columns = vision_json::optionalInt(object, "columns"),
        .rows = vision_json::optionalInt(object, "rows"),
        .markedCount = vision_json::optionalInt(object, "markedCount"),
        .suspectColumns = vision_json::optionalIntList(object, "suspectColumns"),
    };
}

std::vector<OmrDetectedField> OmrDetectedField::listFromVision(const nlohmann::ordered_json& value) {
    // Null gives a shared empty array here, so the loop below adds nothing.
    const auto& elements = vision_json::optionalArray(value, "detectedFields");
    std::vector<OmrDetectedField> fields;
    fields.reserve(elements.size());
    for (const auto& element : elements) fields.push_back(fromVisionJson(element));
    return fields;
}

}  // namespace kavrix
