#include "sources/batch_folder_scanner_source.h"

#include "sources/mobile_omr_processor.h"
#include "sources/omr_cache_directory.h"
#include "sources/reading_stamps.h"
#include "sources/scan_file_types.h"
#include "sources/vision_engine_answer.h"
#include "sources/vision_engine_resolver.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <stdexcept>

namespace kavrix {
namespace {

// Awaited tasks are named locals throughout: GCC 12 destroys temporaries of a co_await
// expression twice.
using nlohmann::ordered_json;

constexpr int kEngineParallelism = 4;
constexpr int kFewestWorkers = 2;
constexpr int kMostWorkers = 8;
// Enough for every header that _hasValidHeader checks.
constexpr qint64 kHeaderProbeBytes = 12;
constexpr int kDefaultProcessingMs = 100;

// Unique within a run even when one clock tick covers several files.
std::string batchResultId(const QString& file, int index) {
    return file.toStdString() + "_" + std::to_string(microsSinceEpoch()) + "_" + std::to_string(index);
}

BatchScanFileProgress rejectedRecord(const QString& file, const QString& fileName, std::int64_t byteCount) {
    return {.filePath = file, .fileName = fileName, .byteCount = byteCount, .completed = 0, .total = 0,
            .result = std::nullopt, .failure = kDecodeFailure};
}

BatchScanFileProgress readRecord(const QString& file, const QString& fileName, std::int64_t byteCount,
                                 OmrSheetResult result) {
    return {.filePath = file, .fileName = fileName, .byteCount = byteCount, .completed = 0, .total = 0,
            .result = std::move(result), .failure = nullptr};
}

// Empty counts as a missing number, so the sheet is flagged for review.
OmrSheetResult resultFromEngine(const VisionReading& reading, const QString& file, int index,
                                const QString& fileName, const ExamTemplate& exam) {
    return sheetResultOf(reading, file.toStdString(), exam,
                         {.id = batchResultId(file, index),
                          .studentNumber = "",
                          .studentName = BatchFolderScannerSource::_cleanStudentLabel(fileName).toStdString(),
                          .processingMs = kDefaultProcessingMs});
}

// The in-process reader reads no identity: the sheet keeps the batch's identity rules, so it is
// flagged as missing its number and booklet instead of carrying the single-image defaults.
OmrSheetResult resultFromInProcess(OmrSheetResult reading, const QString& file, int index, const QString& fileName) {
    reading.id = batchResultId(file, index);
    reading.studentNumber = "";
    reading.studentName = BatchFolderScannerSource::_cleanStudentLabel(fileName).toStdString();
    reading.booklet = "-";
    return reading;
}

OmrSheetResult rescannedCopy(const OmrSheetResult& result, const VisionReading& reading) {
    return result.copyWith({
        .studentNumber = reading.studentNumber,
        .studentName = reading.studentName,
        .booklet = reading.booklet,
        .correctCount = reading.score.correct,
        .wrongCount = reading.score.wrong,
        .blankCount = reading.score.blank,
        .netScore = reading.score.net,
        .processingMs = reading.processingMs.value_or(kDefaultProcessingMs),
        .suspectStrips = reading.suspectStrips,
        .synced = false,
        .flatImagePath = reading.flatImagePath,
        .overlayImagePath = reading.overlayImagePath,
        .sections = reading.sections,
        .detectedChoices = reading.detectedChoices,
        .engineNote = reading.engineNote,
        .paperCorners = reading.paperCorners,
        .cornersSource = reading.cornersSource,
        .tcKimlikNo = reading.tcKimlikNo,
        .qrCode = reading.qrCode,
        .detectedFields = reading.detectedFields,
    });
}

} // namespace

BatchFolderScannerSource::BatchFolderScannerSource(INativeDialogs& dialogs, std::chrono::milliseconds engineTimeLimit)
    : dialogs_(&dialogs), engineTimeLimit_(engineTimeLimit) {}

QCoro::Task<std::optional<QString>> BatchFolderScannerSource::pickFolderNative() const {
    return dialogs_->chooseFolder();
}

QCoro::AsyncGenerator<BatchScanFileProgress> BatchFolderScannerSource::scanFolder(QString folder,
                                                                                 ExamTemplate exam) const {
    return _scanFolder(std::move(folder), std::move(exam), engineTimeLimit_);
}

QCoro::Task<std::optional<OmrSheetResult>> BatchFolderScannerSource::rescanWithCorners(
    std::optional<std::vector<double>> corners, OmrSheetResult result, ExamTemplate exam) const {
    return _rescanWithCorners(std::move(corners), std::move(result), std::move(exam), engineTimeLimit_);
}

int BatchFolderScannerSource::_parallelism(bool hasEngine, int processorCount) {
    return hasEngine ? kEngineParallelism : std::clamp(processorCount, kFewestWorkers, kMostWorkers);
}

VisionReading BatchFolderScannerSource::_parseVisionResult(const ordered_json& answer, const ExamTemplate& exam) {
    return readVisionReading(answer, exam, ChoiceNumberRule::integersOnly);
}

QCoro::AsyncGenerator<BatchScanFileProgress> BatchFolderScannerSource::_scanFolder(
    QString folder, ExamTemplate exam, std::chrono::milliseconds timeLimit) {
    const QStringList files = discoverFiles(folder);
    if (files.isEmpty()) {
        co_return;
    }
    const std::optional<VisionEngineCommand> engine = VisionEngineResolver::resolve();
    const QString outDir = QString::fromStdString(omrCacheDirectory());
    const int chunkSize = _parallelism(engine.has_value(), QThread::idealThreadCount());
    const int total = static_cast<int>(files.size());

    int completed = 0;
    for (int chunkStart = 0; chunkStart < total; chunkStart += chunkSize) {
        const int chunkEnd = std::min(chunkStart + chunkSize, total);
        // Every file of the chunk starts at once; the records still come out in file order.
        std::vector<QCoro::Task<BatchScanFileProgress>> running;
        for (int index = chunkStart; index < chunkEnd; ++index) {
            const QString& file = files[index];
            running.push_back(
                _processSingleFile(outDir, file, index, QFileInfo(file).fileName(), exam, engine, timeLimit));
        }
        std::vector<BatchScanFileProgress> records;
        for (auto& task : running) {
            BatchScanFileProgress record = co_await task;
            records.push_back(std::move(record));
        }
        for (auto& record : records) {
            record.completed = ++completed;
            record.total = total;
            co_yield record;
        }
    }
}

QCoro::Task<BatchScanFileProgress> BatchFolderScannerSource::_processSingleFile(
    QString outDir, QString file, int index, QString fileName, ExamTemplate exam,
    std::optional<VisionEngineCommand> engine, std::chrono::milliseconds timeLimit) {
    QFile handle(file);
    const std::int64_t byteCount = QFileInfo(file).size();
    // A file that cannot be read (removed meanwhile, no permission) is rejected; the run goes on.
    if (!handle.open(QIODevice::ReadOnly)) {
        co_return rejectedRecord(file, fileName, byteCount);
    }
    const QByteArray header = handle.read(kHeaderProbeBytes);
    handle.close();
    if (!_hasValidHeader(header)) {
        co_return rejectedRecord(file, fileName, byteCount);
    }

    if (engine) {
        auto reading = _readWithEngine(outDir, file, index, fileName, exam, *engine, timeLimit);
        if (auto result = co_await reading) {
            co_return readRecord(file, fileName, byteCount, std::move(*result));
        }
    }
    // The in-process reader decodes images only; a PDF needs the engine.
    if (!isImageScanFile(file)) {
        co_return rejectedRecord(file, fileName, byteCount);
    }
    auto reading = _readInProcess(file, index, fileName, exam);
    if (auto result = co_await reading) {
        co_return readRecord(file, fileName, byteCount, std::move(*result));
    }
    co_return rejectedRecord(file, fileName, byteCount);
}

QCoro::Task<std::optional<OmrSheetResult>> BatchFolderScannerSource::_readWithEngine(
    QString outDir, QString file, int index, QString fileName, ExamTemplate exam, VisionEngineCommand engine,
    std::chrono::milliseconds timeLimit) {
    // Every engine failure (no start, a failed or hung run, a malformed answer, a value of the
    // wrong type) sends the file on to the in-process reader.
    try {
        auto run = _runVisionCli(outDir, file, exam, engine, {}, timeLimit);
        const std::optional<ordered_json> answer = co_await run;
        if (!answer) {
            co_return std::nullopt;
        }
        co_return resultFromEngine(_parseVisionResult(*answer, exam), file, index, fileName, exam);
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<OmrSheetResult>> BatchFolderScannerSource::_readInProcess(QString file, int index,
                                                                                    QString fileName,
                                                                                    ExamTemplate exam) {
    // A file the in-process reader cannot use ("Görsel çözümlenemedi" and the like) is rejected.
    try {
        auto reading = MobileOmrProcessor::readSheet(omrCacheDirectory(), std::nullopt, file.toStdString(), "", exam);
        OmrSheetResult result = co_await reading;
        co_return resultFromInProcess(std::move(result), file, index, fileName);
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<ordered_json>> BatchFolderScannerSource::_runVisionCli(
    QString outDir, QString imagePath, ExamTemplate exam, VisionEngineCommand engine, std::vector<double> corners,
    std::chrono::milliseconds timeLimit) {
    VisionEngineRequest request{
        .imagePath = imagePath,
        .outputDir = outDir,
        .shape = EngineAnswerShape{.questionCount = exam.questionCount, .choiceCount = exam.choiceCount},
        .corners = std::move(corners),
        .detectOnly = false,
    };
    auto run = runVisionEngine(engine, std::move(request), timeLimit);
    const ProcessOutcome outcome = co_await run;
    if (outcome.end == ProcessEnd::failedToStart) {
        throw std::runtime_error(engineStartFailureMessage(engine));
    }
    if (!outcome.exitedWithZero()) {
        co_return std::nullopt;
    }
    std::optional<ordered_json> answer = readVisionEngineAnswer(outcome.standardOutput);
    if (!answer || !isOkVisionAnswer(*answer)) {
        co_return std::nullopt;
    }
    co_return answer;
}

QCoro::Task<std::optional<OmrSheetResult>> BatchFolderScannerSource::_rescanWithCorners(
    std::optional<std::vector<double>> corners, OmrSheetResult result, ExamTemplate exam,
    std::chrono::milliseconds timeLimit) {
    const std::optional<VisionEngineCommand> engine = VisionEngineResolver::resolve();
    const QString imagePath = QString::fromStdString(result.imagePath);
    if (!engine || !QFileInfo::exists(imagePath)) {
        co_return std::nullopt;
    }
    auto run = _runVisionCli(QString::fromStdString(omrCacheDirectory()), imagePath, exam, *engine,
                             corners.value_or(std::vector<double>{}), timeLimit);
    const std::optional<ordered_json> answer = co_await run;
    if (!answer) {
        co_return std::nullopt;
    }
    co_return rescannedCopy(result, _parseVisionResult(*answer, exam));
}

} // namespace kavrix
