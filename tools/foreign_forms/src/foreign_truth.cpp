#include "foreign_forms/foreign_truth.h"

#include <cmath>

#include "foreign_forms/foreign_sheet.h"

namespace kavrix::foreign {

namespace {

using Json = nlohmann::ordered_json;

constexpr double kCornerDecimals = 100.0;

Json corners(const corpus::Capture& capture) {
  Json list = Json::array();
  for (const cv::Point2d& p : capture.paperCorners) {
    list.push_back({std::round(p.x * kCornerDecimals) / kCornerDecimals, std::round(p.y * kCornerDecimals) / kCornerDecimals});
  }
  return list;
}

Json captureDetails(const corpus::Capture& capture) {
  return {{"kind", capture.kind == corpus::CaptureKind::scan ? "scan" : "photo"},
          {"dpi", capture.kind == corpus::CaptureKind::scan ? Json(capture.dpi) : Json(nullptr)},
          {"format", capture.png ? "png" : "jpeg"},
          {"jpegQuality", capture.png ? Json(nullptr) : Json(capture.jpegQuality)},
          {"exifOrientation", capture.exifOrientation},
          {"imageSize", {capture.image.cols, capture.image.rows}}};
}

}  // namespace

Json foreignTruth(const ForeignSheet& sheet, const SheetRequest& request) {
  const std::string seed = std::to_string(request.seed);
  const std::string index = std::to_string(request.index);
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
  if (!sheet.layout.studentDigits.empty()) truth["student_number"] = sheet.content.studentNumber;
  if (!sheet.layout.booklet.empty()) truth["booklet"] = sheet.content.booklet;
  truth["design"] = sheet.design.name;
  truth["condition"] = std::string(corpus::conditionWord(request.condition));
  truth["printed_questions"] = sheet.design.printedQuestions;
  truth["marks"] = marks;
  truth["seed"] = request.seed;
  truth["index"] = request.index;
  truth["upside_down"] = sheet.upsideDown;
  truth["paper_corners"] = corners(sheet.capture);
  truth["capture"] = captureDetails(sheet.capture);
  return truth;
}

}  // namespace kavrix::foreign
