/*
 * Turns the engine's results into the JSON answers handed to the caller: one for a detected paper,
 * one for a read sheet, one for a failure. Each public builder assembles its object from small
 * helpers that convert one part each, and both successful answers share the same corner format.
 * The functions keep no state, so they can be called in any order. Because the JSON type is
 * ordered, keys appear in the output in the order they are added here.
 */
#include "omr_engine/answer_json.h"

#include <omr_forms/identity_texts.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace kavrix::engine {
namespace {

using Json = nlohmann::ordered_json;

// Corners are written as fractions of the preview, so they hold at whatever size it is shown. In
// an 800 x 1000 preview, a corner at (820, 250) becomes [1.0, 0.25]: a point outside the image is
// pulled to its edge.
Json cornersJson(const PaperPlacement& paper) {
    Json corners = Json::array();
    // At least 1, so that an empty preview size never divides by zero.
    const double w = std::max(1, paper.previewSize.width);
    const double h = std::max(1, paper.previewSize.height);
    for (const cv::Point2f& c : paper.cornersInPreview)
        corners.push_back({std::clamp(c.x / w, 0.0, 1.0), std::clamp(c.y / h, 0.0, 1.0)});
    return corners;
}

// An unanswered question becomes null rather than being dropped, so a position in the array
// remains the question's index: choice 2, none, choice 0 gives [2, null, 0].
Json choicesJson(const std::vector<std::optional<int>>& choices) {
    Json out = Json::array();
    for (const auto& choice : choices) out.push_back(choice ? Json(*choice) : Json(nullptr));
    return out;
}

const char* doubtWord(Doubt doubt) {
    switch (doubt) {
        case Doubt::doubleMark:
            return "double";
        case Doubt::faintSecond:
            return "suspect";
        // Takes Doubt::ambiguous and any value without a word of its own.
        default:
            return "ambiguous";
    }
}

// Levels are written with three decimals: enough for a person, short on the wire.
double rounded(float level) { return std::round(static_cast<double>(level) * 1000.0) / 1000.0; }

// Levels keep their order, so a level's position is its choice; 0.12345 is written as 0.123.
Json suspectJson(const SuspectQuestion& suspect) {
    Json levels = Json::array();
    for (float level : suspect.levels) levels.push_back(rounded(level));
    return {{"questionIndex", suspect.questionIndex},
            {"kind", doubtWord(suspect.doubt)},
            {"choices", suspect.candidates},
            {"levels", levels}};
}

// Answer grids carry no identity, hence the empty result, which both public word and label
// functions turn into their answer-section text.
std::optional<forms::IdentityKind> identityKindOf(GridKind kind) {
    switch (kind) {
        case GridKind::studentNumber:
            return forms::IdentityKind::studentNumber;
        case GridKind::studentName:
            return forms::IdentityKind::studentName;
        case GridKind::booklet:
            return forms::IdentityKind::booklet;
        case GridKind::tcKimlikNo:
            return forms::IdentityKind::tcKimlikNo;
        case GridKind::answers:
            return std::nullopt;
    }
    // Reached only by a value outside the cases above.
    return std::nullopt;
}

Json fieldJson(const IdentityReading& field) {
    Json out = {{"kind", identityKindWord(field.kind)},
                {"label", identityLabel(field.kind)},
                {"value", field.value},
                {"columns", field.columns},
                {"rows", field.rows},
                {"markedCount", field.markedCount}};
    // The key is left out when no column is in doubt, so readers must accept its absence.
    if (!field.suspectColumns.empty()) out["suspectColumns"] = field.suspectColumns;
    return out;
}

// Two digit grids of one shape (a student number and a course number printed alike) cannot be
// told apart by their bubbles: which one is the number is left to the operator, who sees both
// among the detected fields, rather than guessed.
std::string identityValue(const SheetReading& reading, GridKind kind) {
    const bool digits = kind == GridKind::studentNumber || kind == GridKind::tcKimlikNo;
    const auto grids = std::count_if(reading.identity.begin(), reading.identity.end(),
                                     [&](const IdentityReading& field) { return field.kind == kind; });
    // Names and booklets skip this rule: the first grid of the kind wins.
    if (digits && grids > 1) return {};
    for (const IdentityReading& field : reading.identity)
        if (field.kind == kind) return field.value;
    return {};
}

}  // namespace

std::string identityKindWord(GridKind kind) {
    const std::optional<forms::IdentityKind> identity = identityKindOf(kind);
    return identity ? forms::identityKindWord(*identity) : "answers";
}

std::string identityLabel(GridKind kind) {
    const std::optional<forms::IdentityKind> identity = identityKindOf(kind);
    return identity ? forms::identityLabel(*identity) : forms::kAnswerSectionLabel;
}

// The preview size is in pixels, so multiplying a corner's fractions by it gives the place in the
// preview.
Json detectionAnswer(const PaperPlacement& paper, const DetectionFiles& files, long long processingMs) {
    return {{"status", status::ok},
            {"sourcePreviewPath", files.previewPath},
            {"flatImagePath", files.flatPath},
            {"paperCorners", cornersJson(paper)},
            {"cornersSource", paper.source},
            {"previewSize", {paper.previewSize.width, paper.previewSize.height}},
            {"processingMs", processingMs}};
}

// Choices are given twice, per section and sheet-wide. Identity values likewise: one per kind at
// the top level, empty when absent or undecided, and every grid in detectedFields.
Json readingAnswer(const SheetReading& reading, const PaperPlacement& paper, const ReadingFiles& files,
                   long long processingMs) {
    Json sections = Json::array();
    for (const SectionReading& s : reading.sections)
        sections.push_back({{"sectionIndex", s.sectionIndex},
                            {"name", s.name},
                            {"questionCount", static_cast<int>(s.choices.size())},
                            {"choiceCount", s.choiceCount},
                            {"detectedChoices", choicesJson(s.choices)}});
    Json suspects = Json::array();
    for (const SuspectQuestion& s : reading.suspects) suspects.push_back(suspectJson(s));
    Json fields = Json::array();
    for (const IdentityReading& f : reading.identity) fields.push_back(fieldJson(f));
    return {{"status", status::ok},
            {"sections", sections},
            {"detectedChoices", choicesJson(reading.choices)},
            {"paperCorners", cornersJson(paper)},
            {"studentNumber", identityValue(reading, GridKind::studentNumber)},
            {"studentName", identityValue(reading, GridKind::studentName)},
            {"booklet", identityValue(reading, GridKind::booklet)},
            {"tcKimlikNo", identityValue(reading, GridKind::tcKimlikNo)},
            {"qrCode", reading.qrText},
            {"processingMs", processingMs},
            {"suspects", suspects},
            {"flatImagePath", files.flatPath},
            {"overlayImagePath", files.overlayPath},
            {"cornersSource", paper.source},
            {"engineNote", engineNoteText},
            {"detectedFields", fields}};
}

// Detail and page count are optional keys; a page count of 0 or 1 is not written.
Json failureAnswer(const EngineFailure& failure, long long processingMs) {
    Json out = {{"status", failure.status}, {"message", failure.message}};
    if (!failure.detail.empty()) out["detail"] = failure.detail;
    // A refused page of a document still tells the caller how many pages there are to read.
    if (failure.pageCount > 1) out["pageCount"] = failure.pageCount;
    // Added last so that it follows the optional keys.
    out["processingMs"] = processingMs;
    return out;
}

}  // namespace kavrix::engine
