#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

#include "corpus_maker/capture_condition.h"
#include "corpus_maker/capture_simulator.h"
#include "corpus_maker/sheet_content.h"
#include "omr_forms/form_geometry.h"

// The truth file beside each image. Question indices are 0-based; "choices" holds the intended
// reading per question (0 = A, null for none; see sheet_content.h for doubles and erasures);
// "paperCorners" are [x, y] pixels of the upright image (EXIF orientation applied), top-left,
// top-right, bottom-right, bottom-left.

namespace kavrix::corpus {

struct TruthContext {
    CaptureCondition condition = CaptureCondition::scan;
    bool withQr = true;
    std::string imageFile;
    uint64_t seed = 0;
    int index = 0;
};

nlohmann::ordered_json truthJson(const forms::FormGeometry& geometry, const SheetContent& content,
                                 const Capture& capture, const TruthContext& context);

}  // namespace kavrix::corpus
