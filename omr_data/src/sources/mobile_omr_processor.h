#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QCoroTask>
#include <opencv2/core/mat.hpp>

#include "entities/choice.h"
#include "entities/exam_template.h"
#include "entities/omr_sheet_result.h"
#include "entities/paper_corner.h"
#include "sources/omr_cache_directory.h"
#include "sources/paper_detection.h"

namespace kavrix {

// Corners as they travel to and from the worker: [x, y] fractions of the preview, in quad order
// top-left, top-right, bottom-right, bottom-left.
using CornerPair = std::array<double, 2>;
using CornerPairs = std::vector<CornerPair>;

// What one detection produced; written into the cache directory, read by the caller.
struct DetectionMap {
    std::string sourcePreviewPath;
    std::string flatImagePath;
    CornerPairs corners;
    std::string cornersSource;
    int previewWidth = 0;
    int previewHeight = 0;
    int processingMs = 0;
};

// What one reading produced, before it is scored and turned into a result.
struct ReadingMap {
    std::string flatImagePath;
    std::string overlayImagePath;
    CornerPairs corners;
    std::string cornersSource;
    ChoiceList detectedChoices;
    std::vector<int> suspectIndices;
    int processingMs = 0;
};

// The in-process reader used when the vision engine is missing: the paper is the bright region,
// the flat image its bounding box (no perspective correction), the answers a fixed grid of
// bubbles over it. Stateless; every call writes new uniquely named JPEG files.
class MobileOmrProcessor {
public:
    MobileOmrProcessor() = delete;

    // Runs on a one-shot background worker. A SingleImageScanException ("Görsel çözümlenemedi") or
    // any other failure of the worker reaches the awaiting caller with its own type and message.
    static QCoro::Task<PaperDetection> detectPaper(std::string cacheDir,
                                                   std::optional<std::vector<PaperCorner>> corners,
                                                   std::string imagePath);

    // Detection, bubble reading and scoring of one sheet; the worker reads, this thread scores.
    static QCoro::Task<OmrSheetResult> readSheet(std::string cacheDir, std::optional<std::vector<PaperCorner>> corners,
                                                 std::string imagePath, std::string fallbackStudentNumber,
                                                 ExamTemplate examTemplate);

    // The same reading, synchronous, for callers already on a worker of their own (batch reading).
    // Throws like readSheet.
    static OmrSheetResult readSheetFile(const std::string& imagePath, const ExamTemplate& examTemplate,
                                        const std::optional<std::vector<PaperCorner>>& corners = std::nullopt,
                                        const std::string& fallbackStudentNumber = {},
                                        const std::string& cacheDir = omrCacheDirectory());

private:
    friend class MobileOmrProcessorStages;  // tests reach the stages through it

    // Positions of the answer bubbles on a flat image, in whole pixels.
    struct AnswerGrid {
        int columns = 1;
        int rows = 0;
        int left = 0;
        int right = 0;
        int top = 0;
        int bottom = 0;
        int columnWidth = 0;
        int rowHeight = 0;
        int choiceOffset = 0;
        int choiceSpan = 0;
        int step = 0;
        int radius = 0;
    };

    struct QuestionDecision {
        Choice marked;
        bool doubtful = false;
    };

    static DetectionMap _detectPaperSync(const std::string& cacheDir, const std::string& imagePath,
                                         const std::optional<CornerPairs>& corners);
    static ReadingMap _readSheetSync(const std::string& cacheDir, int choiceCount, const std::string& imagePath,
                                     const std::optional<CornerPairs>& corners, int questionCount);

    static cv::Mat _makePreview(const cv::Mat& upright);
    static CornerPairs _estimatePaperCorners(const cv::Mat& image);
    static cv::Mat _cropToCorners(const cv::Mat& image, const CornerPairs& corners);
    static std::string _resolveWritableDir(const std::string& cacheDir, const std::string& imagePath);

    static AnswerGrid _answerGrid(int width, int height, int questionCount, int choiceCount);
    static double _sampleBubbleLuminance(const cv::Mat& image, int cx, int cy, int r);
    static QuestionDecision _decideQuestion(const std::vector<double>& samples);

    static OmrSheetResult _buildSheetResult(const ReadingMap& reading, const std::string& imagePath,
                                            const std::string& fallbackStudentNumber, const ExamTemplate& examTemplate);
};

}  // namespace kavrix
