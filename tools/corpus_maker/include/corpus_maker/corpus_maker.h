#pragma once

#include <nlohmann/json.hpp>
#include <opencv2/core.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "corpus_maker/capture_condition.h"
#include "corpus_maker/capture_simulator.h"
#include "corpus_maker/sheet_content.h"
#include "omr_forms/form_geometry.h"

// Synthetic filled-in answer sheets with their truth files, from our own printed form.
// Deterministic: a seed and a sheet index give the same bytes on every run and thread count.
// Renders with the form printer, so a QGuiApplication must exist (offscreen is enough).

namespace kavrix::corpus {

inline constexpr double kSheetDpi = 300.0;

struct SyntheticSheet {
    SheetContent content;
    cv::Mat markedSheet;  // the filled-in form at kSheetDpi, before the capture
    Capture capture;
    std::vector<uint8_t> fileBytes;
    std::string imageFile;  // file name, without folder
    nlohmann::ordered_json truth;
};

class SheetMaker {
public:
    // Renders the clean form once; nothing when the FormSpec cannot be laid out.
    static std::optional<SheetMaker> create(const forms::FormSpec& formSpec, const std::string& title, bool withQr);

    SyntheticSheet make(uint64_t seed, int index, CaptureCondition condition) const;

    const forms::FormGeometry& geometry() const { return _geometry; }
    const cv::Mat& cleanForm() const { return _cleanForm; }

private:
    SheetMaker(forms::FormGeometry geometry, cv::Mat cleanForm, bool withQr);

    forms::FormGeometry _geometry;
    cv::Mat _cleanForm;  // BGR, kSheetDpi
    bool _withQr;
};

struct CorpusRequest {
    forms::FormSpec formSpec{};
    std::string title{};
    std::filesystem::path outDir{};
    int count = 0;
    uint64_t seed = 0;
    CaptureCondition condition = CaptureCondition::scan;
    bool withQr = true;
    int jobs = 1;  // sheets made at once
};

struct CorpusResult {
    bool ok = false;
    std::string errorMessage;                   // Turkish
    std::vector<std::filesystem::path> images;  // in index order; each has its .json beside it
};

CorpusResult makeCorpus(const CorpusRequest& request);

// Two scanned sheets of each built-in template, for the application's sample folder.
CorpusResult writeSampleSheets(const std::filesystem::path& outDir, uint64_t seed);

}  // namespace kavrix::corpus
