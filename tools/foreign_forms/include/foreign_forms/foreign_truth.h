#pragma once

#include <nlohmann/json.hpp>

// The truth beside each image, in the shape of the real development set's truth.json entries:
// "file", "source", "form", "questions" (the count a reader is asked for, which may be fewer
// than the form prints), "choices", "answers" ("A".."F" one mark, "" blank, "AB" several marks),
// "truth_from", "notes", "student_number" and "booklet" (omitted where the form has no such grid),
// and besides: "design", "condition", "printed_questions", "marks" (how each answer was drawn),
// "seed", "index", "turned_degrees" (the page lies turned clockwise by so much, with no tag
// saying so), "paper_corners" ([x, y] pixels of the upright image, the
// paper's own top-left, top-right, bottom-right, bottom-left) and "capture".

namespace kavrix::foreign {

struct ForeignSheet;
struct SheetRequest;

nlohmann::ordered_json foreignTruth(const ForeignSheet& sheet, const SheetRequest& request);

}  // namespace kavrix::foreign
