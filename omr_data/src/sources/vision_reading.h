#pragma once

#include "entities/choice.h"
#include "entities/exam_template.h"
#include "entities/omr_detected_field.h"
#include "entities/omr_section_result.h"
#include "entities/omr_sheet_result.h"
#include "entities/suspect_strip.h"
#include "policies/exam_score.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace kavrix {

// How strictly the numbers of "detectedChoices" are read.
enum class ChoiceNumberRule {
    // Any JSON number, its fraction cut off (the single-image source).
    truncateAnyNumber,
    // JSON integers only; 1.0 is a type failure (the batch source, which must not guess).
    integersOnly,
};

// An engine reading answer, converted and scored; each source adds its own defaults.
struct VisionReading {
    std::vector<OmrSectionResult> sections;
    ChoiceList detectedChoices;
    ExamScore score;
    // Fraction cut off; absent when the answer has none.
    std::optional<int> processingMs;
    std::optional<std::string> flatImagePath;
    std::optional<std::string> overlayImagePath;
    std::string engineNote;
    // Eight reals when "paperCorners" holds exactly four pairs.
    std::optional<std::vector<double>> paperCorners;
    std::optional<std::string> cornersSource;
    std::vector<SuspectStrip> suspectStrips;
    std::vector<OmrDetectedField> detectedFields;
    // Trimmed; absent when missing or empty.
    std::optional<std::string> studentNumber;
    std::optional<std::string> studentName;
    std::optional<std::string> booklet;
    std::optional<std::string> tcKimlikNo;
    std::optional<std::string> qrCode;
};

inline constexpr const char* kDefaultVisionEngineNote = "OpenCV Multi-Grid Homography + Bubble CV";

// Throws VisionJsonTypeError for a value of the wrong JSON kind.
VisionReading readVisionReading(const nlohmann::ordered_json& answer, const ExamTemplate& exam, ChoiceNumberRule rule);

// What a source puts where the engine read nothing, and the id it gives the result.
struct VisionResultDefaults {
    std::string id;
    std::string studentNumber;
    std::string studentName;
    int processingMs = 0;
};

// The result of one engine reading of `imagePath`; the booklet is "-" when none was read, so the
// sheet is flagged for review.
OmrSheetResult sheetResultOf(const VisionReading& reading, const std::string& imagePath, const ExamTemplate& exam,
                             VisionResultDefaults defaults);

}  // namespace kavrix
