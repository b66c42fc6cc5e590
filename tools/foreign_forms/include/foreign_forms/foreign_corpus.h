#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "corpus_maker/capture_condition.h"

// A folder of filled-in foreign forms: each image with its truth (.json of the same stem), and
// truth.json listing every sheet of the folder, so the real-set scorer reads it as it is.

namespace kavrix::foreign {

struct ForeignCorpusRequest {
    std::filesystem::path outDir;
    int count = 0;
    uint64_t seed = 0;
    corpus::CaptureCondition condition = corpus::CaptureCondition::scan;
    std::optional<std::string> design;  // a built-in design's name or "random"; all in turn when absent
    int jobs = 1;                       // sheets made at once
};

struct ForeignCorpusResult {
    bool ok = false;
    std::string errorMessage;                   // Turkish
    std::vector<std::filesystem::path> images;  // in index order
};

ForeignCorpusResult makeForeignCorpus(const ForeignCorpusRequest& request);

}  // namespace kavrix::foreign
