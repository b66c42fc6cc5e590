#pragma once

#include <nlohmann/json.hpp>
#include <opencv2/core.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "corpus_maker/capture_condition.h"
#include "corpus_maker/capture_simulator.h"
#include "foreign_forms/form_design.h"
#include "foreign_forms/form_layout.h"
#include "foreign_forms/sheet_filling.h"

// One filled-in foreign form as a reader receives it, with its truth. Deterministic: a design,
// a seed and an index give the same bytes on every run. Plain OpenCV, no Qt: engine tests draw
// one in-process, e.g. every answer overfilled on a strip, photographed:
//   SheetRequest request;
//   request.condition = corpus::CaptureCondition::photo;
//   request.marks = {.blank = 0, .single = 0, .doubleMark = 0, .faint = 0, .overfilled = 1, .erasedAndMarked = 0,
//                    .erasedOnly = 0};
//   const auto sheet = makeForeignSheet(*foreignDesign("strip16"), request);  // sheet->fileBytes, sheet->truth
// A design may also be changed field by field (FormDesign) or drawn at random (random_design.h).

namespace kavrix::foreign {

inline constexpr double kDrawDpi = 300.0;

struct SheetRequest {
    uint64_t seed = 0;
    int index = 0;
    corpus::CaptureCondition condition = corpus::CaptureCondition::scan;
    MarkShares marks{};
    std::optional<int> askedQuestions;  // the design's range when absent
};

struct ForeignSheet {
    FormDesign design;
    FormLayout layout;
    cv::Mat cleanForm;    // the printed form at kDrawDpi, BGR
    cv::Mat markedSheet;  // the same, filled in, before the capture
    FilledSheet content;
    corpus::Capture capture;
    int turnedDegrees = 0;  // hard captures only: the page lies turned clockwise, with no tag saying so
    std::vector<uint8_t> fileBytes;
    std::string imageFile;  // file name, without folder
    nlohmann::ordered_json truth;
};

// Nothing when the design does not lay out on its paper.
std::optional<ForeignSheet> makeForeignSheet(const FormDesign& design, const SheetRequest& request);

}  // namespace kavrix::foreign
