#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace kavrix {

// A non-answer grid found on the sheet, such as the student-number or booklet grid.
struct OmrDetectedField {
    // The field's kind word as reported by the reader.
    std::string kind{};
    std::string label{};
    std::string value{};
    int columns = 0;
    int rows = 0;
    int markedCount = 0;
    // Columns whose reading is doubtful; may be empty.
    std::vector<int> suspectColumns{};
    // True once an operator confirmed or corrected the sheet's identity: the doubt is settled.
    bool resolved = false;

    bool operator==(const OmrDetectedField&) const = default;

    // Doubtful columns that no operator has settled yet.
    bool hasOpenDoubt() const { return !resolved && !suspectColumns.empty(); }

    // The field object of the mark JSON; "suspectColumns" only while the doubt is open, as settled
    // suspect questions leave the mark JSON too.
    nlohmann::ordered_json toJson() const;

    // Throw VisionJsonTypeError for a member of the wrong kind.
    static OmrDetectedField fromVisionJson(const nlohmann::ordered_json& object);
    // `value` is the engine's member: null (absent) gives an empty list, otherwise an array of objects.
    static std::vector<OmrDetectedField> listFromVision(const nlohmann::ordered_json& value);
};

}  // namespace kavrix
