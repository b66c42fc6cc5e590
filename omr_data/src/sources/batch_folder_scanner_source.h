#pragma once

#include "entities/exam_template.h"
#include "entities/omr_sheet_result.h"
#include "entities/sheet_rescan_outcome.h"
#include "platform/native_dialogs.h"
#include "sources/batch_scan_file_progress.h"
#include "sources/batch_work_queue.h"
#include "sources/vision_engine_command.h"
#include "sources/vision_engine_process.h"
#include "sources/vision_engine_verdict.h"
#include "sources/vision_reading.h"

#include <QByteArray>
#include <QCoroAsyncGenerator>
#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <variant>
#include <vector>

namespace kavrix {

// Engine runs a batch keeps going at once unless told otherwise.
inline constexpr int kDefaultBatchEngineRuns = 4;

// Reads every supported file of one folder with the vision engine, a few engine runs at a time,
// and reports one record per page in file order. The engine's word stands: a file (or page) it
// does not answer "ok" for, and every file when there is no engine, is a rejected record with
// its reason, never a guess and never the end of the run. A PDF or TIFF of several pages gives
// one record per page. Also re-reads one stored result with corrected corners for the store.
class BatchFolderScannerSource {
public:
    explicit BatchFolderScannerSource(INativeDialogs& dialogs = systemNativeDialogs(),
                                      std::chrono::milliseconds engineTimeLimit = kVisionEngineTimeLimit,
                                      int engineRuns = kDefaultBatchEngineRuns);

    // Absent when the operator cancels; the dialog opens in startFolder when it still exists.
    QCoro::Task<std::optional<QString>> pickFolderNative(QString startFolder) const;

    // The folder's supported plain files (no subfolders, no symbolic links), sorted by lower-case
    // path. A name that is not UTF-8 is shown with replacement characters.
    static QStringList discoverFiles(const QString& folder);

    // `knownTemplates` name the exams a sheet of another exam is flagged with. `layoutPath`: a
    // form layout file every sheet is registered to (empty: the engine finds each sheet's layout).
    // Stops after the current record when the consumer stops; pages not started are never started.
    QCoro::AsyncGenerator<BatchScanFileProgress> scanFolder(QString folder, ExamTemplate exam,
                                                            std::vector<ExamTemplate> knownTemplates = {},
                                                            QString layoutPath = {}) const;

    // The store reaches this through its ISheetRescanner seam, which the app root implements with
    // this call. `corners`: eight numbers x0, y0 .. x3, y3 (any other count lets the engine find the
    // paper). Without an engine, without the image file or without an "ok" answer the outcome has
    // no result and says why.
    QCoro::Task<SheetRescanOutcome> rescanWithCorners(std::optional<std::vector<double>> corners, OmrSheetResult result,
                                                      ExamTemplate exam,
                                                      std::vector<ExamTemplate> knownTemplates = {}) const;

    static bool _hasValidHeader(const QByteArray& bytes);
    // A PDF or TIFF header: the file may be a scanner's stack of several pages.
    static bool _mayHoldSeveralPages(const QByteArray& header);
    // Choices must be JSON integers or null; throws VisionJsonTypeError otherwise.
    static VisionReading _parseVisionResult(const nlohmann::ordered_json& answer, const ExamTemplate& exam);
    // The file name without its extension; a name whose only full stop comes first stays whole.
    static QString _cleanStudentLabel(const QString& fileName);
    // The listed files as their bytes, in the order of discoverFiles.
    static std::vector<QByteArray> _discoverNativeFiles(const QString& folder);

    // Everything one run needs, copied into its coroutines.
    struct RunSettings {
        QString outDir;
        ExamTemplate exam;
        std::vector<ExamTemplate> knownTemplates;
        std::optional<VisionEngineCommand> engine;
        std::chrono::milliseconds timeLimit{};
        // Set when the cache folder cannot be used safely: every page is rejected with it.
        std::optional<std::string> cacheRefusal;
        // The form layout file the engine reads every sheet against; empty: none.
        QString layoutPath{};
        // Engine runs going at once: the pool's size for a folder, 1 for a single re-read.
        int engineRuns = 1;
    };
    // A finished page, the page count its document reported and whether it cost the engine a cap.
    using PageReading = BatchWorkQueue::FinishedPage;

private:
    static QCoro::AsyncGenerator<BatchScanFileProgress> _scanFolder(QString folder, RunSettings settings,
                                                                    int engineRuns);
    static QCoro::Task<PageReading> _processPage(RunSettings settings, QByteArray nativePath, int index, int page);
    static QCoro::Task<PageReading> _readPage(RunSettings settings, QString file, QString readablePath, int index,
                                              int page);
    // The pages the engine counts in the document, 1 when it cannot tell: asked only when the
    // first page ended without telling them (a crash, a time-out, an unreadable answer).
    static QCoro::Task<int> _countDocumentPages(RunSettings settings, QString readablePath);
    // The "ok" answer or why there is none; an answer that cannot be decoded is one of the reasons.
    static QCoro::Task<std::variant<nlohmann::ordered_json, EngineRunFailure>> _runVisionCli(
        QString outDir, QString imagePath, ExamTemplate exam, VisionEngineCommand engine, std::vector<double> corners,
        int page, std::chrono::milliseconds timeLimit, QString layoutPath, int concurrentRuns);
    static QCoro::Task<SheetRescanOutcome> _rescanWithCorners(std::optional<std::vector<double>> corners,
                                                              OmrSheetResult result, RunSettings settings);

    INativeDialogs* _dialogs;
    std::chrono::milliseconds _engineTimeLimit;
    int _engineRuns;
};

}  // namespace kavrix
