#pragma once

#include "omr_engine/engine_failure.h"
#include "omr_engine/sheet_layout.h"

#include <nlohmann/json.hpp>
#include <opencv2/core/mat.hpp>

#include <optional>
#include <string>

namespace kavrix::engine {

inline constexpr const char* layoutFormatName = "kavrix-form-layout";
inline constexpr int layoutFormatVersion = 1;

namespace status {
// The layout file given with --layout cannot be used, or the sheet is not of its form.
inline constexpr const char* layoutInvalid = "layout_invalid";
inline constexpr const char* layoutMismatch = "layout_mismatch";
}  // namespace status

// The print as the bubble finder sees it on a page (mm, 0: not measured): the bubbles' size and
// the pitch from a bubble to its neighbour across and down. Against the learned page's, they tell
// how large a new sheet's page is along each side.
struct PrintMeasure {
    double diameterMm = 0.0;
    double pitchAcrossMm = 0.0;
    double pitchDownMm = 0.0;
};

// How the learned sheet was placed (its page is the paper's outline when its edges were seen) and
// what its print measured.
struct LayoutReference {
    bool paperEdges = false;
    PrintMeasure print;
    // The learned page's print outside its bubbles, small (see print_thumbnail.h); may be empty.
    cv::Mat printInk;
    // Which block holds which questions was a guess on the learned sheet (blocks both across and
    // down): until a person confirms the numbering (and clears this), every question is flagged.
    bool numberingGuessed = false;
};

// A form's layout learned once from one sheet and kept for every later sheet of that form.
// Grids the operator marked "ignored" are dropped on reading; answer grids keep their
// `firstQuestion`, which numbers the sheet's questions.
struct FormLayoutDefinition {
    int questions = 0;
    int choices = 0;
    SheetLayout layout;
    LayoutReference reference;
};

nlohmann::ordered_json layoutJson(const FormLayoutDefinition& definition);

// The definition in a layout file's text, or why it cannot be used (Turkish message).
Outcome<FormLayoutDefinition> parseLayout(const nlohmann::ordered_json& json);
Outcome<FormLayoutDefinition> loadLayoutFile(const std::string& path);

// The definition of a layout found on one sheet: the exam's counts (0: as many as found).
FormLayoutDefinition learnedDefinition(const SheetLayout& layout, int questions, int choices,
                                       const LayoutReference& reference);

// Why the definition cannot read an exam of `questions` x `choices` (0: as the definition says).
std::optional<EngineFailure> shapeMismatch(const FormLayoutDefinition& definition, int questions, int choices);

// Written whole or not at all; returns an empty text on success, else the reason.
std::string saveLayoutFile(const std::string& path, const FormLayoutDefinition& definition);

}  // namespace kavrix::engine
