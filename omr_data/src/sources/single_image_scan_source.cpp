/*
 * Reads a single image chosen by the operator, either to find the paper or to read the whole
 * sheet. Both paths first ask whether a vision engine is there: without one the in-process reader
 * does the work, with one _runCli starts the engine and returns its JSON answer, which is then
 * turned into a PaperDetection or an OmrSheetResult. Sheet results from either reader pass through
 * the foreign form check before they reach the caller. The public methods only forward to static
 * coroutines that own their arguments, so the source object need not outlive the wait.
 */
#include "sources/single_image_scan_source.h"

#include "entities/vision_json_members.h"
#include "failures/vision_json_type_error.h"

#include "sources/foreign_form.h"
#include "sources/form_layout_file.h"

#include "sources/engine_for_image.h"
#include "sources/mobile_omr_processor.h"
#include "sources/omr_cache_directory.h"
#include "sources/reading_stamps.h"
#include "sources/single_image_scan_exception.h"
#include "sources/vision_engine_resolver.h"
#include "sources/vision_engine_verdict.h"
#include "sources/vision_json_values.h"
#include "sources/vision_reading.h"

#include <QStringList>

namespace kavrix {
namespace {

using nlohmann::ordered_json;
using namespace vision_values;

constexpr std::size_t kQuadCornerCount = 4;
// "previewSize" is [width, height].
constexpr std::size_t kPreviewSizeLength = 2;
// Same corner order as PaperDetection: top-left, top-right, bottom-right, bottom-left, as
// fractions of the image. It stands in when the answer gives no usable quad.
const std::vector<PaperCorner> kFullImageQuad = {{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}};

// Writes the corners as x, y pairs in their given order, so four corners give eight numbers; the
// full-image quad becomes 0, 0, 1, 0, 1, 1, 0, 1. Absent corners or a count other than four give
// an empty list, not an error.
std::vector<double> flattened(const std::optional<std::vector<PaperCorner>>& corners) {
    std::vector<double> numbers;
    if (corners && corners->size() == kQuadCornerCount) {
        for (const PaperCorner& corner : *corners) {
            numbers.push_back(corner.x);
            numbers.push_back(corner.y);
        }
    }
    return numbers;
}

std::pair<int, int> previewSizeOf(const ordered_json& answer) {
    const ordered_json& size = member(answer, "previewSize");
    // A null size is accepted as unknown and reported as 0 by 0, whereas a present value of the
    // wrong shape throws. Entries after the second are ignored.
    if (size.is_null()) {
        return {0, 0};
    }
    if (!size.is_array() || size.size() < kPreviewSizeLength) {
        throw VisionJsonTypeError("Motor yanıtında \"previewSize\" [genişlik, yükseklik] değil");
    }
    return {vision_json::truncatedInt(size[0], "previewSize"), vision_json::truncatedInt(size[1], "previewSize")};
}

// Builds the detection in one go, so a missing or mistyped required member throws and no
// half-filled detection gets out. A missing "cornersSource" counts as "auto".
PaperDetection detectionFromAnswer(const ordered_json& answer) {
    const auto [width, height] = previewSizeOf(answer);
    // Not kept, but a value of the wrong kind still makes the answer unreadable.
    optionalTruncatedInt(answer, "processingMs");
    return PaperDetection{
        .sourcePreviewPath = requiredText(answer, "sourcePreviewPath"),
        .flatImagePath = requiredText(answer, "flatImagePath"),
        .corners = SingleImageScanSource::_parseCorners(member(answer, "paperCorners")),
        .cornersSource = optionalText(answer, "cornersSource").value_or("auto"),
        .previewWidth = width,
        .previewHeight = height,
    };
}

}  // namespace

// The dialogs are kept as a bare pointer and not owned, so they must outlive this source.
SingleImageScanSource::SingleImageScanSource(INativeDialogs& dialogs, std::chrono::milliseconds engineTimeLimit)
    : _dialogs(&dialogs), _engineTimeLimit(engineTimeLimit) {}

QString SingleImageScanSource::cacheDir() { return QString::fromStdString(omrCacheDirectory()); }

QCoro::Task<std::optional<QString>> SingleImageScanSource::pickImageFileNative() const {
    return _dialogs->chooseImageFile();
}

QCoro::Task<PaperDetection> SingleImageScanSource::detectPaper(QString imagePath,
                                                               std::optional<std::vector<PaperCorner>> corners) const {
    // The time limit is copied out of the object here, which is the last use of the object's state
    // for this call.
    return _detectPaper(std::move(imagePath), std::move(corners), _engineTimeLimit);
}

QCoro::Task<OmrSheetResult> SingleImageScanSource::readSheet(std::optional<std::vector<PaperCorner>> corners,
                                                             QString imagePath, QString fallbackStudentNumber,
                                                             ExamTemplate exam,
                                                             std::vector<ExamTemplate> knownTemplates) const {
    return _readSheet(std::move(corners), std::move(imagePath), std::move(fallbackStudentNumber), std::move(exam),
                      std::move(knownTemplates), _engineTimeLimit);
}

std::vector<PaperCorner> SingleImageScanSource::_parseCorners(const ordered_json& value) {
    return cornerQuadOf(value).value_or(kFullImageQuad);
}

QCoro::Task<PaperDetection> SingleImageScanSource::_detectPaper(QString imagePath,
                                                                std::optional<std::vector<PaperCorner>> corners,
                                                                std::chrono::milliseconds timeLimit) {
    // Corners are moved in either branch, which is sound because the first one returns before the
    // second is reached.
    if (!VisionEngineResolver::resolve()) {
        auto detection =
            MobileOmrProcessor::detectPaper(omrCacheDirectory(), std::move(corners), imagePath.toStdString());
        co_return co_await detection;
    }
    auto run = _runCli(imagePath, std::move(corners), true, std::nullopt, timeLimit);
    const ordered_json answer = co_await run;
    co_return detectionFromAnswer(answer);
}

QCoro::Task<OmrSheetResult> SingleImageScanSource::_readSheet(std::optional<std::vector<PaperCorner>> corners,
                                                              QString imagePath, QString fallbackStudentNumber,
                                                              ExamTemplate exam,
                                                              std::vector<ExamTemplate> knownTemplates,
                                                              std::chrono::milliseconds timeLimit) {
    // The exam is copied while the other arguments are moved, because the foreign form check below
    // still needs it after the reading.
    auto reading =
        _readSheetOnce(std::move(corners), std::move(imagePath), std::move(fallbackStudentNumber), exam, timeLimit);
    OmrSheetResult result = co_await reading;
    // As in the batch: a sheet of another exam is not scored silently against this key.
    result.reviewReason = foreignFormReason(result.qrCode, exam, knownTemplates);
    co_return result;
}

QCoro::Task<OmrSheetResult> SingleImageScanSource::_readSheetOnce(std::optional<std::vector<PaperCorner>> corners,
                                                                  QString imagePath, QString fallbackStudentNumber,
                                                                  ExamTemplate exam,
                                                                  std::chrono::milliseconds timeLimit) {
    if (!VisionEngineResolver::resolve()) {
        auto reading = MobileOmrProcessor::readSheet(omrCacheDirectory(), std::move(corners), imagePath.toStdString(),
                                                     fallbackStudentNumber.toStdString(), exam);
        co_return co_await reading;
    }
    auto run = _runCli(imagePath, std::move(corners), false, exam, timeLimit);
    const ordered_json answer = co_await run;
    // The answer is read against the exam, the same one whose question and choice counts _runCli
    // put into the request.
    const VisionReading reading = readVisionReading(answer, exam, ChoiceNumberRule::truncateAnyNumber);
    const std::string path = imagePath.toStdString();
    const std::string stem = pathStem(path);
    // For "/scans/ali.final.jpg" the stem is "ali.final", used both as the student name passed
    // here and as the end of the id, "single_<microseconds>_ali.final". The number in the middle
    // keeps ids apart when the same image is read twice.
    OmrSheetResult result = sheetResultOf(reading, path, exam,
                                          {.id = "single_" + std::to_string(microsSinceEpoch()) + "_" + stem,
                                           .studentNumber = fallbackStudentNumber.toStdString(),
                                           .studentName = stem,
                                           .processingMs = 0});
    // One image is read from a document of several pages: its first, as the batch numbers it.
    if (documentPagesOf(answer) > 1) result.sourcePage = 1;
    co_return result;
}

QCoro::Task<ordered_json> SingleImageScanSource::_runCli(QString imagePath,
                                                         std::optional<std::vector<PaperCorner>> corners,
                                                         bool detectOnly, std::optional<ExamTemplate> exam,
                                                         std::chrono::milliseconds timeLimit) {
    // The command is chosen anew for this image, so an engine that vanished after the caller's
    // check is noticed here.
    const VisionEngineCommand command = engineForImage(imagePath);
    VisionEngineRequest request{
        .imagePath = imagePath,
        .outputDir = cacheDir(),
        .shape = std::nullopt,
        .corners = flattened(corners),
        .detectOnly = detectOnly,
    };
    // Detection passes no exam and leaves the shape absent; a sheet reading sends the question and
    // choice counts.
    if (exam) {
        request.shape = EngineAnswerShape{.questionCount = exam->questionCount, .choiceCount = exam->choiceCount};
        // The layout file is written only for a real reading of an exam that has its own layout.
        // This must come before the request is moved into the run, since it uses the output folder
        // and sets the layout path.
        if (!detectOnly && !exam->formLayout.empty()) {
            request.layoutPath = writeFormLayoutFile(exam->formLayout, request.outputDir);
        }
    }
    // The command is passed as a copy because the verdict needs it again once the process has
    // ended.
    auto run = runVisionEngine(command, std::move(request), timeLimit);
    const ProcessOutcome outcome = co_await run;

    auto verdict = engineRunVerdict(outcome, command);
    // A failed run becomes an exception carrying the operator's text, so callers that get past the
    // await hold a JSON answer and need not check for failure themselves.
    if (auto* failure = std::get_if<EngineRunFailure>(&verdict)) {
        throw SingleImageScanException(failure->reason);
    }
    co_return std::get<ordered_json>(std::move(verdict));
}

}  // namespace kavrix
