/*
 * Collects what is known of a finished sheet in one JSON object, whose keys keep the order in
 * which they are set. It runs after drawing, capture and turning, and reads the file name, corners
 * and turn from the sheet.
 */
#include "foreign_forms/foreign_truth.h"

#include "corpus_maker/capture_json.h"
#include "foreign_forms/foreign_sheet.h"

namespace kavrix::foreign {

namespace {
using Json = nlohmann::ordered_json;
}  // namespace

Json foreignTruth(const ForeignSheet& sheet, const SheetRequest& request) {
    const std::string seed = std::to_string(request.seed);
    const std::string index = std::to_string(request.index);
    // Both arrays grow in one pass, so entry i of each belongs to the same question.
    Json answers = Json::array();
    Json marks = Json::array();
    for (const QuestionTruth& q : sheet.content.questions) {
        answers.push_back(q.answer);
        marks.push_back(std::string(answerMarkWord(q.mark)));
    }
    Json truth;
    truth["file"] = sheet.imageFile;
    truth["source"] = "kavrix-foreign-forms " + sheet.design.name + " seed " + seed + " index " + index;
    truth["form"] = sheet.design.name;
    truth["questions"] = sheet.content.questions.size();
    truth["choices"] = sheet.design.choices;
    truth["answers"] = answers;
    truth["truth_from"] = "generator";
    truth["notes"] = "drawn by kavrix-foreign-forms";
    // Without a printed grid the key is left out rather than written empty, so a reader must take
    // student_number and booklet as optional.
    if (!sheet.layout.studentDigits.empty()) truth["student_number"] = sheet.content.studentNumber;
    if (!sheet.layout.booklet.empty()) truth["booklet"] = sheet.content.booklet;
    truth["design"] = sheet.design.name;
    truth["condition"] = std::string(corpus::conditionWord(request.condition));
    truth["printed_questions"] = sheet.design.printedQuestions;
    truth["marks"] = marks;
    truth["seed"] = request.seed;
    truth["index"] = request.index;
    truth["turned_degrees"] = sheet.turnedDegrees;
    truth["paper_corners"] = corpus::paperCornersJson(sheet.capture);
    truth["capture"] = corpus::captureDetailsJson(sheet.capture);
    return truth;
}

}  // namespace kavrix::foreign
