/*
 * Converts an engine answer into a scored reading and then into the sheet result the application
 * keeps. The first step checks JSON kinds, gathers the marked choices and scores them against the
 * exam's answer key; a value of the wrong kind ends it with an exception, so no partial reading is
 * returned. The second step fills what the engine left absent from the caller's defaults. Both
 * steps must be given the same exam, as the result combines the score of the first with the answer
 * key of the second.
 */
#include "sources/vision_reading.h"

#include "entities/vision_json_members.h"
#include "failures/vision_json_type_error.h"
#include "policies/standard_exam_scoring_policy.h"
#include "sources/vision_json_values.h"

#include <QString>

#include <utility>

namespace kavrix {
namespace {

using nlohmann::ordered_json;
using namespace vision_values;

// Counts as a missing booklet (see OmrSheetResult::isMissingBooklet).
constexpr const char* kUnreadBooklet = "-";

// Null is a blank question. The integer 2 is accepted under both rules; 2.7 becomes 2 under
// truncateAnyNumber and throws under integersOnly. The value is not compared with the exam's
// choice count here.
Choice choiceOf(const ordered_json& value, ChoiceNumberRule rule) {
    if (value.is_null()) {
        return std::nullopt;
    }
    if (value.is_number_integer() || (value.is_number() && rule == ChoiceNumberRule::truncateAnyNumber)) {
        return vision_json::truncatedInt(value, "detectedChoices");
    }
    throw VisionJsonTypeError("Motor yanıtında \"detectedChoices\" öğesi tam sayı ya da null değil");
}

// Serves the whole answer and each section alike. A missing list gives an empty one, while one bad
// entry rejects the entire list.
ChoiceList choicesOf(const ordered_json& object, ChoiceNumberRule rule) {
    const auto& value = member(object, "detectedChoices");
    ChoiceList choices;
    if (value.is_null()) {
        return choices;
    }
    if (!value.is_array()) {
        throw VisionJsonTypeError("Motor yanıtında \"detectedChoices\" dizi değil");
    }
    for (const auto& entry : value) {
        // Blank entries are kept, because the position in the list is the question number:
        // dropping one would shift all later answers against the key.
        choices.push_back(choiceOf(entry, rule));
    }
    return choices;
}

// Sections are optional, but a section that is present must have its index, name and both counts.
// Only its choices may be missing.
std::vector<OmrSectionResult> sectionsOf(const ordered_json& answer, ChoiceNumberRule rule) {
    const auto& value = member(answer, "sections");
    std::vector<OmrSectionResult> sections;
    if (value.is_null()) {
        return sections;
    }
    if (!value.is_array()) {
        throw VisionJsonTypeError("Motor yanıtında \"sections\" dizi değil");
    }
    for (const auto& section : value) {
        sections.push_back({
            .sectionIndex = requiredTruncatedInt(section, "sectionIndex"),
            .name = requiredText(section, "name"),
            .questionCount = requiredTruncatedInt(section, "questionCount"),
            .choiceCount = requiredTruncatedInt(section, "choiceCount"),
            .detectedChoices = choicesOf(section, rule),
        });
    }
    return sections;
}

// Flattens the corners in the order that VisionEngineRequest::corners uses: (0.1, 0.2), (0.9, 0.2)
// and so on become 0.1, 0.2, 0.9, 0.2 and so on.
std::optional<std::vector<double>> paperCornersOf(const ordered_json& answer) {
    const auto quad = cornerQuadOf(member(answer, "paperCorners"));
    if (!quad) {
        return std::nullopt;
    }
    std::vector<double> numbers;
    for (const PaperCorner& corner : *quad) {
        numbers.push_back(corner.x);
        numbers.push_back(corner.y);
    }
    return numbers;
}

// Treats text of nothing but white space as not read, so that the caller's default can take its
// place: "  123 " gives "123", and "   " gives an absent value.
std::optional<std::string> identityText(const ordered_json& answer, std::string_view key) {
    const auto text = optionalText(answer, key);
    if (!text) {
        return std::nullopt;
    }
    const QString trimmed = QString::fromStdString(*text).trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    return trimmed.toStdString();
}

}  // namespace

VisionReading readVisionReading(const ordered_json& answer, const ExamTemplate& exam, ChoiceNumberRule rule) {
    VisionReading reading;
    reading.sections = sectionsOf(answer, rule);
    reading.detectedChoices = choicesOf(answer, rule);
    // Must follow the reading of the choices above. The score rests on the answer's top-level
    // list; the choices inside the sections do not enter into it.
    reading.score = StandardExamScoringPolicy().evaluate(reading.detectedChoices, exam);
    // Stays absent when the engine gives no time, which leaves the default to sheetResultOf.
    reading.processingMs = optionalTruncatedInt(answer, "processingMs");
    reading.flatImagePath = optionalText(answer, "flatImagePath");
    reading.overlayImagePath = optionalText(answer, "overlayImagePath");
    // The default note replaces only a missing or null one; an empty string from the engine is
    // kept, since this text is not trimmed or tested.
    reading.engineNote = optionalText(answer, "engineNote").value_or(kDefaultVisionEngineNote);
    reading.paperCorners = paperCornersOf(answer);
    reading.cornersSource = optionalText(answer, "cornersSource");
    reading.suspectStrips = SuspectStrip::listFromVision(member(answer, "suspects"));
    reading.detectedFields = OmrDetectedField::listFromVision(member(answer, "detectedFields"));
    // The identity fields go through identityText, unlike the paths and notes above, which are
    // kept exactly as the engine wrote them.
    reading.studentNumber = identityText(answer, "studentNumber");
    reading.studentName = identityText(answer, "studentName");
    reading.booklet = identityText(answer, "booklet");
    reading.tcKimlikNo = identityText(answer, "tcKimlikNo");
    reading.qrCode = identityText(answer, "qrCode");
    return reading;
}

// Takes the defaults by value so that their strings can be moved into the result. A default is
// used only where the reading is absent: with a processing time of 0 in the reading, the result
// keeps 0.
OmrSheetResult sheetResultOf(const VisionReading& reading, const std::string& imagePath, const ExamTemplate& exam,
                             VisionResultDefaults defaults) {
    // The counts and net score come from the reading, the answer key and choice count from the
    // exam, so the result stays readable if the template changes later. A new result starts as not
    // synced.
    return OmrSheetResult{
        .id = std::move(defaults.id),
        .studentNumber = reading.studentNumber.value_or(std::move(defaults.studentNumber)),
        .studentName = reading.studentName.value_or(std::move(defaults.studentName)),
        .booklet = reading.booklet.value_or(kUnreadBooklet),
        .correctCount = reading.score.correct,
        .wrongCount = reading.score.wrong,
        .blankCount = reading.score.blank,
        .netScore = reading.score.net,
        .processingMs = reading.processingMs.value_or(defaults.processingMs),
        .suspectStrips = reading.suspectStrips,
        .synced = false,
        .imagePath = imagePath,
        .flatImagePath = reading.flatImagePath,
        .overlayImagePath = reading.overlayImagePath,
        .sections = reading.sections,
        .detectedChoices = reading.detectedChoices,
        .answerKey = exam.answerKey,
        .choiceCount = exam.choiceCount,
        .engineNote = reading.engineNote,
        .paperCorners = reading.paperCorners,
        .cornersSource = reading.cornersSource,
        .tcKimlikNo = reading.tcKimlikNo,
        .qrCode = reading.qrCode,
        .detectedFields = reading.detectedFields,
    };
}

}  // namespace kavrix
