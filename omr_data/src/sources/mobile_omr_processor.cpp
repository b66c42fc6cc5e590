/*
 * Reads an answer sheet from an image file in this process: it decodes the image, shrinks it to a
 * preview, crops that to the paper's bounding box and compares the brightness of bubbles on a
 * fixed grid. _detectPaperSync does the first half; _readSheetSync calls it and then reads back
 * the flat image it wrote. detectPaper and readSheet run these on a worker and await them, while
 * readSheetFile does the same reading on the caller's thread. The stages hand each other values
 * and cache file paths, and _buildSheetResult scores the choices last.
 */
#include "sources/mobile_omr_processor.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <variant>

#include <unistd.h>

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <opencv2/imgproc.hpp>

#include "omr_imaging/file_bytes.h"
#include "omr_imaging/image_decoder.h"
#include "omr_imaging/image_encoder.h"
#include "omr_imaging/private_file.h"
#include "policies/standard_exam_scoring_policy.h"
#include "sources/private_directory.h"
#include "sources/reading_stamps.h"
#include "sources/single_image_scan_exception.h"

namespace kavrix {
namespace {

// Preview: bounded width so every later stage works on a bounded number of pixels.
constexpr int kPreviewMaxWidth = 1200;
constexpr int kPreviewJpegQuality = 88;
constexpr int kFlatJpegQuality = 90;
constexpr int kOverlayJpegQuality = 88;
constexpr const char* kPreviewPrefix = "mob_src_";
constexpr const char* kFlatPrefix = "mob_flat_";
constexpr const char* kOverlayPrefix = "mob_overlay_";
constexpr const char* kJpegSuffix = ".jpg";
constexpr const char* kProbeFileName = ".kavrix_probe";
constexpr const char* kFallbackFolderName = "kavrix_omr_cache";
constexpr const char* kUndecodableMessage = "Görsel çözümlenemedi";
constexpr const char* kManualCorners = "manual";
constexpr const char* kAutoCorners = "auto";
constexpr int kMinProcessingMs = 1;
constexpr int kMaxProcessingMs = 99999;
// A corner list of another length is ignored and the paper is estimated instead.
constexpr size_t kQuadCornerCount = 4;
// Readers running at once may read the clock in the same microsecond; a taken name moves on by one.
constexpr int kStampAttempts = 1000;

// Paper estimation: about 80 samples across the shorter side, never closer than 4 pixels.
constexpr int kEstimationSamplesAcross = 80;
// Small images would otherwise be sampled too densely: a shorter side of 300 gives 300 / 80 = 3,
// which is raised to 4.
constexpr int kMinEstimationStep = 4;
constexpr double kBrightLuminance = 145.0;
constexpr int kMinBrightSamples = 40;
// A bright box narrower or lower than a quarter of the image is not a sheet.
constexpr double kMinPaperFraction = 0.25;
// The near edges end at 0.35 at most and the far edges start at 0.65 at least, so an estimated
// quad spans at least 0.30 of the image each way and cannot turn inside out.
constexpr double kMinNearEdge = 0.02;
constexpr double kMaxNearEdge = 0.35;
constexpr double kMinFarEdge = 0.65;
constexpr double kMaxFarEdge = 0.98;
// Top left, top right, bottom right, bottom left: the same order as the estimated quad.
const CornerPairs kDefaultQuad{{0.06, 0.08}, {0.94, 0.08}, {0.94, 0.92}, {0.06, 0.92}};

// Cropping: at least this many pixels wide and high, and room for it inside the image.
constexpr int kMinCropPixels = 10;
constexpr int kMinCropMargin = 2;

// Rec. 601 luma weights.
constexpr double kRedWeight = 0.299;
constexpr double kGreenWeight = 0.587;
constexpr double kBlueWeight = 0.114;
constexpr double kWhiteLuminance = 255.0;

// The fixed answer grid, as fractions of the flat image.
constexpr int kMaxQuestionsInOneColumn = 20;
// The column offset and span below are fractions of one column's width, whereas these four are
// fractions of the whole image.
constexpr double kGridLeft = 0.12;
constexpr double kGridRight = 0.9;
constexpr double kGridTop = 0.20;
constexpr double kGridBottom = 0.92;
constexpr double kChoiceOffset = 0.16;
constexpr double kChoiceSpan = 0.76;
constexpr int kMinChoiceStep = 4;
constexpr int kMinBubbleRadius = 3;
constexpr int kRadiusDivisor = 3;

// Decision rule, in luminance levels 0..255.
constexpr double kMarkContrast = 24.0;
// A mark must be this much darker than the question's median bubble and also below the absolute
// ceiling that follows, so uneven light on pale paper alone does not count as a mark.
constexpr double kMarkMaxLuminance = 195.0;
constexpr double kSecondMarkRatio = 0.78;
constexpr double kSecondMarkCloseness = 14.0;
constexpr double kBlankDoubtContrast = 14.0;
constexpr double kBlankDoubtMaxLuminance = 185.0;

// Overlay outline colours (BGR).
const cv::Scalar kMarkedColour(129, 185, 16);    // green
const cv::Scalar kDoubtfulColour(11, 158, 245);  // amber
const cv::Scalar kOtherColour(184, 163, 148);    // grey
constexpr int kOutlineThickness = 1;

constexpr const char* kCameraStudentName = "Kamera Tarama";
constexpr const char* kCameraBooklet = "A";
constexpr const char* kEngineNote = "Kavrix Mobil Kamera OMR Motoru";
constexpr const char* kResultIdPrefix = "cam_";

class Stopwatch {
public:
    // A run shorter than a millisecond reports 1, and a very long one reports 99999.
    int elapsedMsClamped() const {
        const auto elapsed = std::chrono::steady_clock::now() - _start;
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
        return static_cast<int>(std::clamp<int64_t>(ms, kMinProcessingMs, kMaxProcessingMs));
    }

private:
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

// std::clamp with lo > hi is undefined behaviour; here it means the corners leave no room.
int clampChecked(long value, int lo, int hi) {
    if (lo > hi) throw std::invalid_argument("Köşeler görüntünün kenarına çok yakın: kesilecek alan kalmadı");
    return static_cast<int>(std::clamp<long>(value, lo, hi));
}

long roundHalfAwayFromZero(double value) { return std::lround(value); }

// OpenCV keeps the channels as blue, green, red, so index 2 is red. The weights add up to 1, which
// keeps the result within 0..255.
double luminance(const cv::Vec3b& bgr) { return kRedWeight * bgr[2] + kGreenWeight * bgr[1] + kBlueWeight * bgr[0]; }

std::vector<uint8_t> readFileOrThrow(const std::string& path) {
    imaging::FileBytes file = imaging::readFileBytes(path);
    if (!file.ok()) throw std::filesystem::filesystem_error("Dosya okunamadı", path, file.error);
    // The bytes are a member of a local, which a plain return would copy; the move avoids copying
    // a whole image file.
    return std::move(file.bytes);
}

// Declared ahead because writeJpegWithFreeStamp uses it before its definition.
std::string cacheFilePath(const std::string& dir, const char* prefix, int64_t micros);

// Cache images are private (0600) and never replace or follow what is already there.
std::error_code writeJpeg(const std::string& path, const cv::Mat& image, int quality) {
    // An empty buffer means the encoder produced nothing; it becomes an error code here so that no
    // empty file is left in the cache.
    const std::vector<uint8_t> jpeg = imaging::encodeJpeg(image, quality);
    return jpeg.empty() ? std::make_error_code(std::errc::invalid_argument) : imaging::writeNewPrivateFile(path, jpeg);
}

void writeJpegOrThrow(const std::string& path, const cv::Mat& image, int quality) {
    if (const std::error_code error = writeJpeg(path, image, quality))
        throw std::filesystem::filesystem_error("Dosya yazılamadı", path, error);
}

// Writes prefix + stamp under the first free stamp from `micros` on and returns that stamp.
int64_t writeJpegWithFreeStamp(const std::string& dir, const char* prefix, int64_t micros, const cv::Mat& image,
                               int quality) {
    // Only a taken name leads to another try; any other error throws at once. From stamp 500 the
    // names tried are 500, 501 and so on, up to 1000 names. The caller must use the returned
    // stamp, as it may differ from the one passed in.
    for (int attempt = 0;; ++attempt, ++micros) {
        const std::string path = cacheFilePath(dir, prefix, micros);
        const std::error_code error = writeJpeg(path, image, quality);
        if (!error) return micros;
        if (error != std::errc::file_exists || attempt + 1 == kStampAttempts)
            throw std::filesystem::filesystem_error("Dosya yazılamadı", path, error);
    }
}

std::string cacheFilePath(const std::string& dir, const char* prefix, int64_t micros) {
    return dir + "/" + prefix + std::to_string(micros) + kJpegSuffix;
}

// The reason the folder cannot take the images, or nothing when it can. Creating a folder can
// succeed where writing into it does not (read-only mounts), hence the probe.
std::optional<std::string> unusableDirReason(const std::string& dir) {
    // The folder is prepared before the probe is written, so the probe also covers a folder that
    // has only just been created.
    if (auto problem = preparePrivateDirectory(dir)) return problem;
    const std::string probe = dir + "/" + kProbeFileName;
    const uint8_t zero = 0;
    const std::error_code error = imaging::writeNewPrivateFile(probe, std::span<const uint8_t>(&zero, 1));
    // Readers running at once share the probe: one another reader holds still proves the folder
    // writable, and one already removed by another does too.
    if (error && error != std::errc::file_exists)
        return "Önbellek klasörüne yazılamadı (" + error.message() + "): " + dir;
    // Only the reader that created the probe removes it; after file_exists it belongs to another
    // reader.
    if (!error) ::unlink(probe.c_str());
    return std::nullopt;
}

// The number of corners is passed on unchecked; _detectPaperSync decides whether it makes a usable
// quad.
std::optional<CornerPairs> toPairs(const std::optional<std::vector<PaperCorner>>& corners) {
    if (!corners) return std::nullopt;
    CornerPairs pairs;
    for (const PaperCorner& corner : *corners) pairs.push_back({corner.x, corner.y});
    return pairs;
}

std::vector<PaperCorner> toCorners(const CornerPairs& pairs) {
    std::vector<PaperCorner> corners;
    for (const CornerPair& pair : pairs) corners.push_back({pair[0], pair[1]});
    return corners;
}

// Runs fn on a one-shot worker. Qt hands back only QException subclasses from a worker, so the
// failure travels as an exception_ptr and is rethrown here with its own type and message.
template <typename Fn>
QCoro::Task<std::invoke_result_t<Fn>> runOnWorker(Fn fn) {
    using Value = std::invoke_result_t<Fn>;
    using Outcome = std::variant<Value, std::exception_ptr>;
    // The closure owns fn and catches whatever it throws, so the future always carries an Outcome:
    // index 0 for a value, index 1 for a failure. The index, not the type, tells the two apart.
    QFuture<Outcome> future = QtConcurrent::run([fn = std::move(fn)]() -> Outcome {
        try {
            return Outcome(std::in_place_index<0>, fn());
        } catch (...) {
            return Outcome(std::in_place_index<1>, std::current_exception());
        }
    });
    Outcome outcome = co_await future;
    if (outcome.index() == 1) std::rethrow_exception(std::get<1>(outcome));
    co_return std::get<0>(std::move(outcome));
}

}  // namespace

// The parameters are taken by value because the coroutine outlives the call expression: references
// to a caller's temporaries could dangle once it suspends. The closure gets its own copies for the
// same reason.
QCoro::Task<PaperDetection> MobileOmrProcessor::detectPaper(std::string cacheDir,
                                                            std::optional<std::vector<PaperCorner>> corners,
                                                            std::string imagePath) {
    const std::optional<CornerPairs> pairs = toPairs(corners);
    // The closure is not written inside the co_await (GCC 12, docs/ARCHITECTURE.md).
    auto work = runOnWorker([cacheDir, imagePath, pairs] { return _detectPaperSync(cacheDir, imagePath, pairs); });
    const DetectionMap map = co_await std::move(work);
    co_return PaperDetection{map.sourcePreviewPath, map.flatImagePath, toCorners(map.corners),
                             map.cornersSource,     map.previewWidth,  map.previewHeight};
}

QCoro::Task<OmrSheetResult> MobileOmrProcessor::readSheet(std::string cacheDir,
                                                          std::optional<std::vector<PaperCorner>> corners,
                                                          std::string imagePath, std::string fallbackStudentNumber,
                                                          ExamTemplate examTemplate) {
    const std::optional<CornerPairs> pairs = toPairs(corners);
    // Just these two numbers of the template go to the worker; the scoring after the await uses
    // the whole template.
    const int choiceCount = examTemplate.choiceCount;
    const int questionCount = examTemplate.questionCount;
    auto work = runOnWorker([cacheDir, choiceCount, imagePath, pairs, questionCount] {
        return _readSheetSync(cacheDir, choiceCount, imagePath, pairs, questionCount);
    });
    const ReadingMap reading = co_await std::move(work);
    co_return _buildSheetResult(reading, imagePath, fallbackStudentNumber, examTemplate);
}

// The blocking counterpart of readSheet, with the same two steps in the same order. It holds the
// calling thread for the whole reading, and failures reach the caller directly as exceptions.
OmrSheetResult MobileOmrProcessor::readSheetFile(const std::string& imagePath, const ExamTemplate& examTemplate,
                                                 const std::optional<std::vector<PaperCorner>>& corners,
                                                 const std::string& fallbackStudentNumber,
                                                 const std::string& cacheDir) {
    const ReadingMap reading =
        _readSheetSync(cacheDir, examTemplate.choiceCount, imagePath, toPairs(corners), examTemplate.questionCount);
    return _buildSheetResult(reading, imagePath, fallbackStudentNumber, examTemplate);
}

DetectionMap MobileOmrProcessor::_detectPaperSync(const std::string& cacheDir, const std::string& imagePath,
                                                  const std::optional<CornerPairs>& corners) {
    const Stopwatch stopwatch;
    // 1. Decode upright (the orientation is applied by the decoder).
    const imaging::DecodeResult decoded = imaging::decode(readFileOrThrow(imagePath));
    if (!decoded.ok()) throw SingleImageScanException(kUndecodableMessage);
    // 2. Preview of bounded width.
    const cv::Mat preview = _makePreview(decoded.image);
    // The folder is resolved only after decoding, so an undecodable image fails without creating a
    // cache folder.
    const std::string dir = _resolveWritableDir(cacheDir, imagePath);
    const int64_t micros =
        writeJpegWithFreeStamp(dir, kPreviewPrefix, microsSinceEpoch(), preview, kPreviewJpegQuality);
    // Built from the returned stamp, since a taken name may have moved it on. The flat image below
    // takes the same stamp, which keeps the pair recognisable by name.
    const std::string previewPath = cacheFilePath(dir, kPreviewPrefix, micros);
    // 3. Corners given by the operator, or estimated.
    const bool manual = corners && corners->size() == kQuadCornerCount;
    // The corners are fractions of the image size, not pixels, so corners the operator set on a
    // picture of another size still fit the preview.
    const CornerPairs used = manual ? *corners : _estimatePaperCorners(preview);
    // 4. The flat image: the corners' bounding box.
    const std::string flatPath = cacheFilePath(dir, kFlatPrefix, micros);
    // There is no second try here: if a flat file with this stamp already exists, the detection
    // throws rather than give the pair different stamps.
    writeJpegOrThrow(flatPath, _cropToCorners(preview, used), kFlatJpegQuality);
    return DetectionMap{previewPath,
                        flatPath,
                        used,
                        manual ? kManualCorners : kAutoCorners,
                        preview.cols,
                        preview.rows,
                        stopwatch.elapsedMsClamped()};
}

// An image already narrow enough comes back as it is, sharing its pixels with the decoded image,
// so callers must treat the preview as read-only. A wider one keeps its proportions: 3000 by 4000
// becomes 1200 by 1600. The lower bound of 1 keeps an extremely flat image from ending with no
// rows.
cv::Mat MobileOmrProcessor::_makePreview(const cv::Mat& upright) {
    const int width = upright.cols;
    const int height = upright.rows;
    if (width <= kPreviewMaxWidth) return upright;
    const int newHeight =
        std::max(1, static_cast<int>(roundHalfAwayFromZero(static_cast<double>(height) / width * kPreviewMaxWidth)));
    // Nearest neighbour: target column i samples column floor(i * width / 1200), row j likewise.
    std::vector<int> sourceColumn(kPreviewMaxWidth);
    // The column table is computed once and reused for each row. With a width of 3000, target
    // column 1 takes source column 2 (2.5 rounded down). The 64-bit product cannot overflow, and
    // the result stays below the width because i stays below 1200.
    for (int i = 0; i < kPreviewMaxWidth; ++i)
        sourceColumn[i] = static_cast<int>(int64_t{i} * width / kPreviewMaxWidth);
    cv::Mat preview(newHeight, kPreviewMaxWidth, upright.type());
    for (int j = 0; j < newHeight; ++j) {
        const auto* in = upright.ptr<cv::Vec3b>(static_cast<int>(int64_t{j} * height / newHeight));
        auto* out = preview.ptr<cv::Vec3b>(j);
        for (int i = 0; i < kPreviewMaxWidth; ++i) out[i] = in[sourceColumn[i]];
    }
    return preview;
}

// Takes the bounding box of bright samples as the paper. It knows nothing of outlines or tilt, so
// a bright object beside the sheet widens the box. The result is an upright rectangle in fractions
// of the image, or the default quad when the box is not convincing.
CornerPairs MobileOmrProcessor::_estimatePaperCorners(const cv::Mat& image) {
    const int width = image.cols;
    const int height = image.rows;
    // A 1200 by 1600 preview is sampled every 1200 / 80 = 15 pixels. The loops start one step in
    // and stop one step short, leaving out the border.
    const int step = std::max(std::min(width, height) / kEstimationSamplesAcross, kMinEstimationStep);
    int bright = 0;
    // The box starts inside out, so the first bright sample sets all four sides. If none is found,
    // the sample count below rejects it before the sides are used.
    int minX = width;
    int maxX = 0;
    int minY = height;
    int maxY = 0;
    for (int y = step; y < height - step; y += step) {
        const auto* row = image.ptr<cv::Vec3b>(y);
        for (int x = step; x < width - step; x += step) {
            if (luminance(row[x]) <= kBrightLuminance) continue;
            ++bright;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    // On an image 1200 wide the box must span at least 300 pixels, and the same quarter applies to
    // the height.
    if (bright < kMinBrightSamples || kMinPaperFraction * width > maxX - minX ||
        kMinPaperFraction * height > maxY - minY)
        return kDefaultQuad;
    // On a width of 1200, a left side at 60 gives 0.05 and stays, while a right side at 1190 gives
    // 0.99 and is pulled in to 0.98.
    const double left = std::clamp(static_cast<double>(minX) / width, kMinNearEdge, kMaxNearEdge);
    const double right = std::clamp(static_cast<double>(maxX) / width, kMinFarEdge, kMaxFarEdge);
    const double top = std::clamp(static_cast<double>(minY) / height, kMinNearEdge, kMaxNearEdge);
    const double bottom = std::clamp(static_cast<double>(maxY) / height, kMinFarEdge, kMaxFarEdge);
    return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

// Cuts out the upright rectangle around the corners; a tilted or skewed sheet is not straightened.
// The default quad on a 1200 by 1600 preview gives x 72, y 128, width 1056 and height 1344.
cv::Mat MobileOmrProcessor::_cropToCorners(const cv::Mat& image, const CornerPairs& corners) {
    const int width = image.cols;
    const int height = image.rows;
    double minX = 1.0;
    double maxX = 0.0;
    double minY = 1.0;
    double maxY = 0.0;
    for (const CornerPair& corner : corners) {
        minX = std::min(minX, corner[0]);
        maxX = std::max(maxX, corner[0]);
        minY = std::min(minY, corner[1]);
        maxY = std::max(maxY, corner[1]);
    }
    // The origin is fixed first because the size limits depend on it. It may come within 2 pixels
    // of the far edge, but then fewer than 10 pixels remain and the size step throws.
    const int x0 = clampChecked(roundHalfAwayFromZero(minX * width), 0, width - kMinCropMargin);
    const int y0 = clampChecked(roundHalfAwayFromZero(minY * height), 0, height - kMinCropMargin);
    const int w = clampChecked(roundHalfAwayFromZero((maxX - minX) * width), kMinCropPixels, width - x0);
    const int h = clampChecked(roundHalfAwayFromZero((maxY - minY) * height), kMinCropPixels, height - y0);
    // The clone gives the crop its own pixels; without it the result would be a view into the
    // preview.
    return image(cv::Rect(x0, y0, w, h)).clone();
}

std::string MobileOmrProcessor::_resolveWritableDir(const std::string& cacheDir, const std::string& imagePath) {
    const std::optional<std::string> cacheProblem = unusableDirReason(cacheDir);
    if (!cacheProblem) return cacheDir;
    // A bare file name has no folder part: its folder is the working directory.
    std::string imageDir = std::filesystem::path(imagePath).parent_path().string();
    if (imageDir.empty()) imageDir = ".";
    // The folder beside the image is held to the same rules: private, really ours.
    const std::string fallback = imageDir + "/" + kFallbackFolderName;
    // When both folders fail, the operator is told about the requested cache folder, not about the
    // fallback, which they never chose.
    if (unusableDirReason(fallback)) throw SingleImageScanException(*cacheProblem);
    return fallback;
}

ReadingMap MobileOmrProcessor::_readSheetSync(const std::string& cacheDir, int choiceCount,
                                              const std::string& imagePath, const std::optional<CornerPairs>& corners,
                                              int questionCount) {
    // Every template has 4 or 5 choices; none would divide by zero when spacing the bubbles.
    if (choiceCount < 1 || questionCount < 0) throw std::invalid_argument("Şablonun soru veya seçenek sayısı geçersiz");
    // Started before detection, so the reported time covers the whole reading and not just the
    // bubbles.
    const Stopwatch stopwatch;
    // 1. Detection writes the preview and the flat image.
    const DetectionMap detection = _detectPaperSync(cacheDir, imagePath, corners);
    // The bubbles are measured on the stored JPEG rather than the crop in memory, so the reading
    // matches the file the result points to.
    const imaging::DecodeResult flatDecoded = imaging::decode(readFileOrThrow(detection.flatImagePath));
    if (!flatDecoded.ok()) throw std::runtime_error("Düz görüntü çözümlenemedi: " + detection.flatImagePath);
    const cv::Mat& flat = flatDecoded.image;
    cv::Mat overlay = flat.clone();
    // 2. Sample every bubble of the fixed grid and decide each question.
    const AnswerGrid grid = _answerGrid(flat.cols, flat.rows, questionCount, choiceCount);
    ChoiceList choices(static_cast<size_t>(questionCount));
    std::vector<int> suspects;
    for (int question = 0; question < questionCount; ++question) {
        // Questions run down the first column and then down the second: with 20 rows, question
        // index 25 sits in row 5 of column 1.
        const int row = question % grid.rows;
        const int column = question / grid.rows;
        const int cy = grid.top + row * grid.rowHeight + grid.rowHeight / 2;
        const int x0 = grid.left + column * grid.columnWidth + grid.choiceOffset;
        std::vector<int> centresX(static_cast<size_t>(choiceCount));
        std::vector<double> samples(static_cast<size_t>(choiceCount));
        for (int choice = 0; choice < choiceCount; ++choice) {
            // Half a step puts the centre in the middle of its cell: with x0 = 572 and step 59 the
            // first two centres are 601 and 660.
            centresX[choice] = x0 + choice * grid.step + grid.step / 2;
            samples[choice] = _sampleBubbleLuminance(flat, centresX[choice], cy, grid.radius);
        }
        const QuestionDecision decision = _decideQuestion(samples);
        choices[question] = decision.marked;
        if (decision.doubtful) suspects.push_back(question);
        // 3. One outline per bubble on the overlay copy.
        for (int choice = 0; choice < choiceCount; ++choice) {
            // A blank question holds no value and equals no choice, so all its outlines stay grey.
            // A doubtful blank therefore shows only in the suspect list, not on the overlay.
            const bool marked = decision.marked == choice;
            const cv::Scalar colour = !marked ? kOtherColour : decision.doubtful ? kDoubtfulColour : kMarkedColour;
            cv::circle(overlay, {centresX[choice], cy}, grid.radius, colour, kOutlineThickness);
        }
    }
    // The folder is resolved again because detection does not return the one it used. The overlay
    // also takes its own stamp, so its number need not match that of the flat image.
    const std::string dir = _resolveWritableDir(cacheDir, imagePath);
    const int64_t overlayMicros =
        writeJpegWithFreeStamp(dir, kOverlayPrefix, microsSinceEpoch(), overlay, kOverlayJpegQuality);
    const std::string overlayPath = cacheFilePath(dir, kOverlayPrefix, overlayMicros);
    return ReadingMap{detection.flatImagePath,     overlayPath,        detection.corners,
                      detection.cornersSource,     std::move(choices), std::move(suspects),
                      stopwatch.elapsedMsClamped()};
}

// Integer layout of the fixed grid. A flat image of 1000 by 1400 with 40 questions of 5 choices
// gives 2 columns of 20 rows, left 120, top 280, column width 390, row height 50, choice offset
// 62, step 59 and radius 16.
MobileOmrProcessor::AnswerGrid MobileOmrProcessor::_answerGrid(int width, int height, int questionCount,
                                                               int choiceCount) {
    AnswerGrid grid;
    grid.columns = questionCount <= kMaxQuestionsInOneColumn ? 1 : 2;
    // Rounds up, so an odd count leaves the last column one short: 25 questions make 13 rows,
    // filled 13 and 12.
    grid.rows = (questionCount + grid.columns - 1) / grid.columns;
    grid.left = static_cast<int>(roundHalfAwayFromZero(kGridLeft * width));
    grid.right = static_cast<int>(roundHalfAwayFromZero(kGridRight * width));
    grid.top = static_cast<int>(roundHalfAwayFromZero(kGridTop * height));
    grid.bottom = static_cast<int>(roundHalfAwayFromZero(kGridBottom * height));
    grid.columnWidth = (grid.right - grid.left) / grid.columns;
    // With no questions there are no rows, and the bound of 1 prevents a division by zero.
    grid.rowHeight = (grid.bottom - grid.top) / std::max(grid.rows, 1);
    grid.choiceOffset = static_cast<int>(roundHalfAwayFromZero(kChoiceOffset * grid.columnWidth));
    grid.choiceSpan = static_cast<int>(roundHalfAwayFromZero(kChoiceSpan * grid.columnWidth));
    grid.step = std::max(grid.choiceSpan / choiceCount, kMinChoiceStep);
    // A third of the smaller spacing keeps neighbouring discs apart on a normal grid; the minimum
    // keeps enough pixels to average on a tiny image.
    grid.radius = std::max(std::min(grid.rowHeight, grid.step) / kRadiusDivisor, kMinBubbleRadius);
    return grid;
}

// Mean luminance of the pixels within r of the centre. The square is first clipped to the image,
// so a disc partly outside is averaged over its visible part. A whole disc of radius 3 has 29
// pixels.
double MobileOmrProcessor::_sampleBubbleLuminance(const cv::Mat& image, int cx, int cy, int r) {
    const int xFrom = std::max(cx - r, 0);
    const int xTo = std::min(cx + r, image.cols - 1);
    const int yFrom = std::max(cy - r, 0);
    const int yTo = std::min(cy + r, image.rows - 1);
    const int64_t radiusSquared = int64_t{r} * r;
    double sum = 0.0;
    int count = 0;
    for (int y = yFrom; y <= yTo; ++y) {
        const auto* row = image.ptr<cv::Vec3b>(y);
        for (int x = xFrom; x <= xTo; ++x) {
            const int64_t dx = x - cx;
            const int64_t dy = y - cy;
            if (dx * dx + dy * dy > radiusSquared) continue;
            sum += luminance(row[x]);
            ++count;
        }
    }
    // A disc wholly outside the image reads as white paper, that is, unmarked.
    return count == 0 ? kWhiteLuminance : sum / count;
}

// Compares the darkest bubble with the median one, so the rule adapts to each question's lighting.
// Samples 200, 90, 205, 210, 198 have median 200 and contrast 110, so choice 1 is marked without
// doubt. A blank with contrast of at least 14 and a darkest bubble below 185, such as 180 against
// a median of 200, stays blank but doubtful.
MobileOmrProcessor::QuestionDecision MobileOmrProcessor::_decideQuestion(const std::vector<double>& samples) {
    if (samples.empty()) return {};
    std::vector<double> sorted = samples;
    std::sort(sorted.begin(), sorted.end());
    const double darkest = sorted.front();
    const double second = sorted.size() > 1 ? sorted[1] : kWhiteLuminance;
    // For an even count this is the brighter of the two middle values: the third darkest of four.
    const double median = sorted[sorted.size() / 2];
    if (median - darkest >= kMarkContrast && darkest < kMarkMaxLuminance) {
        // Searches the unsorted samples, because the sorted copy has lost the choice positions. On
        // a tie the first choice wins.
        const auto firstDarkest = std::find(samples.begin(), samples.end(), darkest);
        // Doubtful when the second bubble is nearly as dark. With 100 and 108 against a median of
        // 200, the second has 92 of the 100 levels of contrast (at least 78 needed) and lies 8
        // from the darkest (below 14), so choice 0 is marked but doubtful.
        const bool doubtful =
            (median - second) >= kSecondMarkRatio * (median - darkest) && (second - darkest) < kSecondMarkCloseness;
        return {static_cast<int>(firstDarkest - samples.begin()), doubtful};
    }
    return {std::nullopt, (median - darkest) >= kBlankDoubtContrast && darkest < kBlankDoubtMaxLuminance};
}

OmrSheetResult MobileOmrProcessor::_buildSheetResult(const ReadingMap& reading, const std::string& imagePath,
                                                     const std::string& fallbackStudentNumber,
                                                     const ExamTemplate& examTemplate) {
    const ExamScore score = StandardExamScoringPolicy().evaluate(reading.detectedChoices, examTemplate);
    const int64_t micros = microsSinceEpoch();
    // Flattened to x0, y0, x1, y1 and so on: eight numbers for the four corners.
    std::vector<double> paperCorners;
    for (const CornerPair& corner : reading.corners)
        paperCorners.insert(paperCorners.end(), corner.begin(), corner.end());
    std::vector<SuspectStrip> strips;
    for (const int index : reading.suspectIndices) {
        SuspectStrip strip;
        strip.questionIndex = index;
        strip.kind = SuspectKind::ambiguous;
        const bool inside = index >= 0 && static_cast<size_t>(index) < reading.detectedChoices.size();
        // A doubtful mark carries its one choice; a doubtful blank leaves the list empty, which
        // tells the two apart.
        if (inside && reading.detectedChoices[index]) strip.choices = {*reading.detectedChoices[index]};
        strips.push_back(std::move(strip));
    }
    // The grid has no notion of sections, so the whole exam is reported as one section starting at
    // question 0.
    const OmrSectionResult section{0, examTemplate.templateTitle, examTemplate.questionCount, examTemplate.choiceCount,
                                   reading.detectedChoices};
    OmrSheetResult result;
    // The stamp is taken when the result is built, so it differs from those in the image file
    // names and cannot be used to find them.
    result.id = kResultIdPrefix + std::to_string(micros) + "_" + pathStem(imagePath);
    result.studentNumber = fallbackStudentNumber;
    result.studentName = kCameraStudentName;
    result.booklet = kCameraBooklet;
    result.correctCount = score.correct;
    result.wrongCount = score.wrong;
    result.blankCount = score.blank;
    result.netScore = score.net;
    result.processingMs = reading.processingMs;
    result.suspectStrips = std::move(strips);
    result.synced = false;
    result.imagePath = imagePath;
    result.flatImagePath = reading.flatImagePath;
    result.overlayImagePath = reading.overlayImagePath;
    result.sections = {section};
    result.detectedChoices = reading.detectedChoices;
    result.answerKey = examTemplate.answerKey;
    result.choiceCount = examTemplate.choiceCount;
    result.engineNote = kEngineNote;
    result.paperCorners = std::move(paperCorners);
    result.cornersSource = reading.cornersSource;
    return result;
}

}  // namespace kavrix
