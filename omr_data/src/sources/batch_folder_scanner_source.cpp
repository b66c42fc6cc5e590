/*
 * Reads a folder of scans through the external vision engine and streams a record for the pages as
 * they become ready. scanFolder gathers the settings, _scanFolder fills a pool of page coroutines
 * from a work queue, and _processPage checks the file before _readPage runs the engine on it.
 * Finished readings go back into the queue, which shares one RunState with the stream and the page
 * coroutines. Refusals and unreadable answers become rejections in the page's own record. The
 * corner rescan takes a shorter path: one engine run and no queue.
 */
#include "sources/batch_folder_scanner_source.h"

#include "failures/vision_json_type_error.h"
#include "sources/batch_work_queue.h"
#include "sources/foreign_form.h"
#include "sources/form_layout_file.h"
#include "sources/omr_cache_directory.h"
#include "sources/reading_rejection.h"
#include "sources/reading_stamps.h"
#include "sources/scan_file_opening.h"
#include "sources/single_image_scan_exception.h"
#include "sources/vision_engine_resolver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <coroutine>
#include <memory>
#include <utility>

namespace kavrix {
namespace {

using nlohmann::ordered_json;

// Enough for every header that _hasValidHeader checks.
constexpr qint64 kHeaderProbeBytes = 12;
// Passed along with each new sheet; a rescan falls back on it only when the reading reports no
// time.
constexpr int kDefaultProcessingMs = 100;

// Unique within a run even when one clock tick covers several pages.
std::string batchResultId(const QString& file, int index, int page) {
    // File index 3 gives the position `3` for its first page and `3-2` for its second, so two
    // pages stamped in the same microsecond still differ.
    const std::string position = page > 1 ? std::to_string(index) + "-" + std::to_string(page) : std::to_string(index);
    return file.toStdString() + "_" + std::to_string(microsSinceEpoch()) + "_" + position;
}

void reject(BatchScanFileProgress& record, std::string status, std::string reason) {
    record.result.reset();
    record.failure = readingRejection(std::move(status), std::move(reason));
}

// Empty counts as a missing number, so the sheet is flagged for review.
OmrSheetResult resultFromEngine(const VisionReading& reading, const QString& imagePath, const QString& id,
                                const QString& fileName, const ExamTemplate& exam) {
    // The file name without its ending is passed as the student's name: `scan_07.jpg` gives
    // `scan_07`.
    return sheetResultOf(reading, imagePath.toStdString(), exam,
                         {.id = id.toStdString(),
                          .studentNumber = "",
                          .studentName = BatchFolderScannerSource::_cleanStudentLabel(fileName).toStdString(),
                          .processingMs = kDefaultProcessingMs});
}

OmrSheetResult rescannedCopy(const OmrSheetResult& result, const VisionReading& reading,
                             std::optional<std::string> reviewReason) {
    // Hands copyWith the values of the new reading and sets synced to false, because whatever was
    // synced before was the old reading.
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
        // A fresh reading of the right form clears an earlier reason.
        .reviewReason = reviewReason.value_or(""),
    });
}

// The cache folder the engine writes into, or why it cannot be used (the operator's reason).
void useCacheDirectory(BatchFolderScannerSource::RunSettings& settings) {
    // The refusal is stored rather than thrown, so that a batch can attach it to each page's
    // record and a rescan can return it as its reason.
    try {
        settings.outDir = QString::fromStdString(omrCacheDirectory());
    } catch (const SingleImageScanException& refusal) {
        settings.cacheRefusal = refusal.message();
    }
}

// The pages of one run and the engine runs under way; outlives the stream while runs finish.
struct RunState {
    // Only files are counted up front; page counts reach the queue later, inside the readings
    // passed to finish.
    explicit RunState(int fileCount) : queue(fileCount) {}

    BatchWorkQueue queue;
    // Pages in flight. The stream raises the count before it starts a page, runPage lowers it when
    // the page ends, and the stream compares it with engineRuns to cap the pool.
    int running = 0;
    // The stream, while it waits for a page to finish.
    std::coroutine_handle<> waiting;
};

// Suspends the stream until a run has finished a page.
struct PageFinished {
    RunState* state;

    // Suspends without a check: wake-ups come through the event loop, so none can slip in between
    // the stream's look at the running count and its suspension.
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> stream) noexcept { state->waiting = stream; }
    void await_resume() const noexcept {}
};

// A stream that ends while it waits (its consumer is gone) is never resumed.
struct WaitingGuard {
    RunState* state;
    ~WaitingGuard() { state->waiting = nullptr; }
};

// The stream resumes from the event loop, not from inside the run that finished, and only when
// it still waits: a wake-up for a stream that has ended meanwhile does nothing.
void wakeStream(const std::shared_ptr<RunState>& state) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [state] {
            // The handle is emptied before the resume because the stream may store a new one when
            // it waits again. Two pages that end together queue two wake-ups; the second may find
            // nothing new, and the stream's loop then just goes round and waits again.
            if (const std::coroutine_handle<> stream = std::exchange(state->waiting, nullptr)) {
                stream.resume();
            }
        },
        Qt::QueuedConnection);
}

// Takes the state and the task by value, so they live in this coroutine's own frame even when the
// stream that started it is gone.
QCoro::Task<> runPage(std::shared_ptr<RunState> state, QCoro::Task<BatchFolderScannerSource::PageReading> page,
                      BatchWorkQueue::Item item) {
    BatchFolderScannerSource::PageReading reading = co_await page;
    // The count drops and the reading is stored before the wake-up, so the resumed stream finds a
    // free slot and a finished page.
    --state->running;
    state->queue.finish(item, std::move(reading));
    wakeStream(state);
}

// A page at the engine's cap costs the most a page may: too complex to render, or out of time.
bool costlyRefusal(const BatchScanFileProgress& record) {
    const ReadingRejection* rejection = rejectionOf(record.failure);
    return rejection != nullptr &&
           (rejection->status == engine_status::pdfTooComplex || rejection->status == engine_run_status::timedOut);
}

// A page of a document given up after its costly pages: it has its record, the engine never saw it.
BatchFolderScannerSource::PageReading pageNotRead(const QByteArray& nativePath) {
    BatchFolderScannerSource::PageReading reading;
    reading.record.filePath = QFile::decodeName(nativePath);
    reading.record.fileName = QFileInfo(reading.record.filePath).fileName();
    reject(reading.record, "document_too_complex",
           "Belgenin önceki sayfaları okunamayacak kadar karmaşıktı; bu sayfa okunmadı");
    return reading;
}

}  // namespace

// At least one engine run is kept, because with zero or a negative count the stream would not
// start a single page. The dialogs are held by pointer, so they must outlive this object.
BatchFolderScannerSource::BatchFolderScannerSource(INativeDialogs& dialogs, std::chrono::milliseconds engineTimeLimit,
                                                   int engineRuns)
    : _dialogs(&dialogs), _engineTimeLimit(engineTimeLimit), _engineRuns(std::max(1, engineRuns)) {}

QCoro::Task<std::optional<QString>> BatchFolderScannerSource::pickFolderNative(QString startFolder) const {
    return _dialogs->chooseFolder(startFolder);
}

QCoro::AsyncGenerator<BatchScanFileProgress> BatchFolderScannerSource::scanFolder(
    QString folder, ExamTemplate exam, std::vector<ExamTemplate> knownTemplates, QString layoutPath) const {
    // The engine and the cache folder are left open here: _scanFolder fills them in once it knows
    // that the folder holds a file.
    RunSettings settings{.outDir = {},
                         .exam = std::move(exam),
                         .knownTemplates = std::move(knownTemplates),
                         .engine = std::nullopt,
                         .timeLimit = _engineTimeLimit,
                         .cacheRefusal = std::nullopt,
                         .layoutPath = std::move(layoutPath)};
    return _scanFolder(std::move(folder), std::move(settings), _engineRuns);
}

QCoro::Task<SheetRescanOutcome> BatchFolderScannerSource::rescanWithCorners(
    std::optional<std::vector<double>> corners, OmrSheetResult result, ExamTemplate exam,
    std::vector<ExamTemplate> knownTemplates) const {
    RunSettings settings{.outDir = {},
                         .exam = std::move(exam),
                         .knownTemplates = std::move(knownTemplates),
                         .engine = VisionEngineResolver::resolve(),
                         .timeLimit = _engineTimeLimit,
                         .cacheRefusal = std::nullopt};
    return _rescanWithCorners(std::move(corners), std::move(result), std::move(settings));
}

VisionReading BatchFolderScannerSource::_parseVisionResult(const ordered_json& answer, const ExamTemplate& exam) {
    // A batch page and a rescan both parse through here, so they apply the same rule to choice
    // numbers. Both callers catch what it throws and turn it into their own kind of refusal.
    return readVisionReading(answer, exam, ChoiceNumberRule::integersOnly);
}

QCoro::AsyncGenerator<BatchScanFileProgress> BatchFolderScannerSource::_scanFolder(QString folder, RunSettings settings,
                                                                                   int engineRuns) {
    // The empty name is checked before QDir sees it: QDir takes an empty path as the current
    // directory, whose files would then be scanned.
    const std::vector<QByteArray> files =
        folder.isEmpty() ? std::vector<QByteArray>{} : _discoverNativeFiles(QDir(folder).absolutePath());
    if (files.empty()) {
        co_return;
    }
    // Resolved once per run and after the empty check, so the pages share one engine and an empty
    // folder costs no lookup.
    settings.engine = VisionEngineResolver::resolve();
    settings.engineRuns = engineRuns;
    useCacheDirectory(settings);
    const auto state = std::make_shared<RunState>(static_cast<int>(files.size()));
    const WaitingGuard guard{state.get()};
    // A run that is no longer awaited finishes its page by itself; the stream starts no more.
    std::vector<QCoro::Task<>> runs;
    // Free slots are filled before anything is yielded, so new pages are already running while the
    // consumer handles a record.
    for (;;) {
        // A pool, not chunks: a page starts as soon as an engine run has ended.
        while (state->running < engineRuns) {
            const std::optional<BatchWorkQueue::Item> item = state->queue.nextToStart();
            if (!item) {
                break;
            }
            if (item->documentGivenUp) {
                // Finished on the spot without taking a slot: the running count is not raised and
                // no wake-up is needed, since the drain below can hand the record out in the same
                // round.
                state->queue.finish(*item, pageNotRead(files[static_cast<std::size_t>(item->file)]));
                continue;
            }
            // Raised before runPage is called, because a QCoro task starts running at once. A page
            // refused early, say for a missing engine, ends inside that call, and runPage has then
            // already lowered the count again.
            ++state->running;
            auto page = _processPage(settings, files[static_cast<std::size_t>(item->file)], item->file, item->page);
            runs.push_back(runPage(state, std::move(page), *item));
        }
        while (std::optional<BatchScanFileProgress> ready = state->queue.nextReady()) {
            BatchScanFileProgress record = std::move(*ready);
            co_yield record;
        }
        if (state->queue.drained() || state->running == 0) {
            co_return;
        }
        PageFinished finished{state.get()};
        co_await finished;
        // Tasks that are done are dropped, so the list does not keep growing from round to round.
        std::erase_if(runs, [](const QCoro::Task<>& run) { return run.isReady(); });
    }
}

QCoro::Task<BatchFolderScannerSource::PageReading> BatchFolderScannerSource::_processPage(RunSettings settings,
                                                                                          QByteArray nativePath,
                                                                                          int index, int page) {
    const QString file = QFile::decodeName(nativePath);
    PageReading reading;
    BatchScanFileProgress& record = reading.record;
    record.filePath = file;
    record.fileName = QFileInfo(file).fileName();
    // The checks run from cheapest to dearest: stored refusals, then opening the file, then its
    // header, and only then the engine. A failed check returns a record that still names the file.
    if (settings.cacheRefusal) {
        reject(record, "cache_unusable", *settings.cacheRefusal);
        co_return reading;
    }
    if (!settings.engine) {
        reject(record, "engine_missing", "Okuma motoru bulunamadı");
        co_return reading;
    }
    // Opened on a worker, without blocking: the file may have been swapped for anything meanwhile.
    auto opening = openScanFile(nativePath, kHeaderProbeBytes, settings.outDir);
    const OpenedScanFile opened = co_await opening;
    // Copied before the refusal check, so the record of a rejected file still carries the size.
    record.byteCount = opened.byteCount;
    if (opened.refusal) {
        reject(record, opened.refusal->first, opened.refusal->second);
        co_return reading;
    }
    if (opened.header.isEmpty()) {
        reject(record, "empty_file", "Dosya boş");
        co_return reading;
    }
    if (!_hasValidHeader(opened.header)) {
        reject(record, "unknown_format", "Dosya desteklenen bir görsel ya da PDF değil");
        co_return reading;
    }

    auto read = _readPage(settings, file, opened.readablePath, index, page);
    reading = co_await read;
    // The assignment above replaced the whole reading, including the size noted after opening, so
    // it is set again.
    reading.record.byteCount = opened.byteCount;
    reading.costly = costlyRefusal(reading.record);
    // Only a page's answer tells the count: a first page that ended the engine without one would
    // otherwise hide every page after it.
    if (page == 1 && !reading.record.result && reading.documentPages == 1 && _mayHoldSeveralPages(opened.header)) {
        // Later pages and single-image formats such as JPEG do not get here, so the extra engine
        // run is limited to first pages.
        auto count = _countDocumentPages(settings, opened.readablePath);
        reading.documentPages = co_await count;
    }
    co_return reading;
}

QCoro::Task<BatchFolderScannerSource::PageReading> BatchFolderScannerSource::_readPage(RunSettings settings,
                                                                                       QString file,
                                                                                       QString readablePath, int index,
                                                                                       int page) {
    // settings.engine must hold a value here; _processPage has already turned away runs without
    // one.
    PageReading reading;
    BatchScanFileProgress& record = reading.record;
    record.filePath = file;
    record.fileName = QFileInfo(file).fileName();
    auto run = _runVisionCli(settings.outDir, readablePath, settings.exam, *settings.engine, {}, page,
                             settings.timeLimit, settings.layoutPath, settings.engineRuns);
    auto verdict = co_await run;
    if (const auto* failure = std::get_if<EngineRunFailure>(&verdict)) {
        // A failure can carry the page count too, so the other pages of a document are not lost
        // with this one.
        reading.documentPages = failure->documentPages;
        reject(record, failure->status, failure->reason);
        co_return reading;
    }
    const ordered_json& answer = std::get<ordered_json>(verdict);
    // Taken before the parsing, so the count survives an answer that is then rejected as
    // unreadable.
    reading.documentPages = documentPagesOf(answer);
    try {
        const VisionReading parsed = _parseVisionResult(answer, settings.exam);
        const QString id = QString::fromStdString(batchResultId(file, index, page));
        OmrSheetResult result = resultFromEngine(parsed, readablePath, id, record.fileName, settings.exam);
        result.reviewReason = foreignFormReason(parsed.qrCode, settings.exam, settings.knownTemplates);
        // Only a document of several pages notes its page; a rescan takes an absent sourcePage as
        // page 1.
        if (reading.documentPages > 1) {
            result.sourcePage = page;
        }
        record.result = std::move(result);
    } catch (const std::exception&) {
        reject(record, engine_run_status::unreadableAnswer, "Okuma motorunun yanıtı okunamadı");
    }
    co_return reading;
}

QCoro::Task<int> BatchFolderScannerSource::_countDocumentPages(RunSettings settings, QString readablePath) {
    VisionEngineRequest request{
        .imagePath = readablePath,
        .outputDir = settings.outDir,
        .shape = std::nullopt,
        .countPages = true,
        .concurrentRuns = settings.engineRuns,
    };
    auto run = runVisionEngine(*settings.engine, std::move(request), settings.timeLimit);
    const ProcessOutcome outcome = co_await run;
    try {
        const auto verdict = engineRunVerdict(outcome, *settings.engine);
        const auto* answer = std::get_if<ordered_json>(&verdict);
        // A failed run or an unreadable answer counts as one page, so the document is then treated
        // like a single image.
        co_return answer ? documentPagesOf(*answer) : 1;
    } catch (const std::exception&) {
        co_return 1;
    }
}

QCoro::Task<std::variant<ordered_json, EngineRunFailure>> BatchFolderScannerSource::_runVisionCli(
    QString outDir, QString imagePath, ExamTemplate exam, VisionEngineCommand engine, std::vector<double> corners,
    int page, std::chrono::milliseconds timeLimit, QString layoutPath, int concurrentRuns) {
    VisionEngineRequest request{
        .imagePath = imagePath,
        .outputDir = outDir,
        .shape = EngineAnswerShape{.questionCount = exam.questionCount, .choiceCount = exam.choiceCount},
        .corners = std::move(corners),
        .detectOnly = false,
        .page = page,
        .layoutPath = std::move(layoutPath),
        .concurrentRuns = concurrentRuns,
    };
    std::optional<std::string> layoutRefusal;
    try {
        // The template's own layout wins over the path passed in; when formLayout is empty, the
        // passed path stays.
        if (!exam.formLayout.empty()) {
            request.layoutPath = writeFormLayoutFile(exam.formLayout, outDir);
        }
    } catch (const SingleImageScanException& refusal) {
        layoutRefusal = refusal.message();
    }
    // Without this stop the engine would run with the path passed in instead of the template's own
    // layout.
    if (layoutRefusal) {
        co_return EngineRunFailure{engine_run_status::failed, *layoutRefusal};
    }
    auto run = runVisionEngine(engine, std::move(request), timeLimit);
    const ProcessOutcome outcome = co_await run;
    try {
        co_return engineRunVerdict(outcome, engine);
    } catch (const std::exception&) {
        co_return EngineRunFailure{engine_run_status::unreadableAnswer, "Okuma motorunun yanıtı okunamadı"};
    }
}

QCoro::Task<SheetRescanOutcome> BatchFolderScannerSource::_rescanWithCorners(std::optional<std::vector<double>> corners,
                                                                             OmrSheetResult result,
                                                                             RunSettings settings) {
    const QString imagePath = QString::fromStdString(result.imagePath);
    // Each refusal returns an outcome without a result, and `result` is a copy, so the caller's
    // sheet stays as it was.
    if (!settings.engine) {
        co_return SheetRescanOutcome{std::nullopt, "Okuma motoru bulunamadı"};
    }
    if (!QFileInfo::exists(imagePath)) {
        co_return SheetRescanOutcome{std::nullopt, "Dosya bulunamadı: " + result.imagePath};
    }
    useCacheDirectory(settings);
    if (settings.cacheRefusal) {
        co_return SheetRescanOutcome{std::nullopt, *settings.cacheRefusal};
    }
    // Absent corners become an empty list and an absent sourcePage becomes page 1. A sheet that
    // came from page 3 of a PDF is thus read from page 3 again.
    auto run = _runVisionCli(settings.outDir, imagePath, settings.exam, *settings.engine,
                             corners.value_or(std::vector<double>{}), result.sourcePage.value_or(1), settings.timeLimit,
                             settings.layoutPath, settings.engineRuns);
    const auto verdict = co_await run;
    if (const auto* failure = std::get_if<EngineRunFailure>(&verdict)) {
        co_return SheetRescanOutcome{std::nullopt, failure->reason};
    }
    try {
        const VisionReading reading = _parseVisionResult(std::get<ordered_json>(verdict), settings.exam);
        co_return SheetRescanOutcome{
            rescannedCopy(result, reading, foreignFormReason(reading.qrCode, settings.exam, settings.knownTemplates)),
            {}};
    } catch (const std::exception&) {
        co_return SheetRescanOutcome{std::nullopt, "Okuma motorunun yanıtı okunamadı"};
    }
}

}  // namespace kavrix
