#pragma once

#include "omr_engine/engine_failure.h"
#include "omr_engine/paper_finder.h"
#include "omr_engine/sheet_reading.h"

#include <nlohmann/json.hpp>

#include <string>

namespace kavrix::engine {

inline constexpr const char* engineNoteText = "Kavrix OpenCV omr_vision_cli: fiducial homography + bubble CV";

// Where the paper quad came from: "auto", "manual" (given corners) or "none" (fall-back quad).
struct PaperPlacement {
    Quad cornersInPreview;  // preview pixels
    cv::Size previewSize;
    std::string source;
};

struct DetectionFiles {
    std::string previewPath;
    std::string flatPath;
};

nlohmann::ordered_json detectionAnswer(const PaperPlacement& paper, const DetectionFiles& files,
                                       long long processingMs);

struct ReadingFiles {
    std::string flatPath;
    std::string overlayPath;
};

nlohmann::ordered_json readingAnswer(const SheetReading& reading, const PaperPlacement& paper,
                                     const ReadingFiles& files, long long processingMs);

nlohmann::ordered_json failureAnswer(const EngineFailure& failure, long long processingMs);

// The Turkish label and the kind word of an identity grid, as the detail screen matches them.
std::string identityKindWord(GridKind kind);
std::string identityLabel(GridKind kind);

}  // namespace kavrix::engine
