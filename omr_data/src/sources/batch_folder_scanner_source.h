#pragma once

#include "entities/exam_template.h"
#include "entities/omr_sheet_result.h"
#include "platform/native_dialogs.h"
#include "sources/batch_scan_file_progress.h"
#include "sources/vision_engine_command.h"
#include "sources/vision_engine_process.h"
#include "sources/vision_reading.h"

#include <QByteArray>
#include <QCoroAsyncGenerator>
#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <vector>

namespace kavrix {

// Reads every supported file of one folder, several at a time, and reports one record per file in
// file order. An image goes to the vision engine; when there is none, or the engine fails for it,
// the in-process reader reads it. A file that neither can read is a rejected record, never the
// end of the run. Also re-reads one stored result with corrected corners for the store.
class BatchFolderScannerSource {
public:
    explicit BatchFolderScannerSource(INativeDialogs& dialogs = systemNativeDialogs(),
                                      std::chrono::milliseconds engineTimeLimit = kVisionEngineTimeLimit);

    // Absent when the operator cancels.
    QCoro::Task<std::optional<QString>> pickFolderNative() const;

    // The folder's supported plain files (no subfolders, no symbolic links), sorted by lower-case path.
    static QStringList discoverFiles(const QString& folder);

    // Stops after the current record when the consumer stops; chunks not started are never started.
    QCoro::AsyncGenerator<BatchScanFileProgress> scanFolder(QString folder, ExamTemplate exam) const;

    // The store reaches this through its ISheetRescanner seam, which the app root implements with
    // this call. `corners`: eight numbers x0, y0 .. x3, y3 (any other count lets the engine find the paper).
    // Absent without an engine, without the image file, or without an "ok" answer; an engine that
    // cannot be started throws.
    QCoro::Task<std::optional<OmrSheetResult>> rescanWithCorners(std::optional<std::vector<double>> corners,
                                                                 OmrSheetResult result, ExamTemplate exam) const;

    // Files read at once: 4 engine processes, or the processor count clamped to 2..8 in-process workers.
    static int _parallelism(bool hasEngine, int processorCount);
    static bool _hasValidHeader(const QByteArray& bytes);
    // Choices must be JSON integers or null; throws VisionJsonTypeError otherwise.
    static VisionReading _parseVisionResult(const nlohmann::ordered_json& answer, const ExamTemplate& exam);
    // The file name without its extension; a name whose only full stop comes first stays whole.
    static QString _cleanStudentLabel(const QString& fileName);

private:
    static QCoro::AsyncGenerator<BatchScanFileProgress> _scanFolder(QString folder, ExamTemplate exam,
                                                                    std::chrono::milliseconds timeLimit);
    static QCoro::Task<BatchScanFileProgress> _processSingleFile(QString outDir, QString file, int index,
                                                                 QString fileName, ExamTemplate exam,
                                                                 std::optional<VisionEngineCommand> engine,
                                                                 std::chrono::milliseconds timeLimit);
    static QCoro::Task<std::optional<OmrSheetResult>> _readWithEngine(QString outDir, QString file, int index,
                                                                      QString fileName, ExamTemplate exam,
                                                                      VisionEngineCommand engine,
                                                                      std::chrono::milliseconds timeLimit);
    static QCoro::Task<std::optional<OmrSheetResult>> _readInProcess(QString file, int index, QString fileName,
                                                                     ExamTemplate exam);
    // The "ok" answer, or absent for a failed run; a start failure or an undecodable answer throws.
    static QCoro::Task<std::optional<nlohmann::ordered_json>> _runVisionCli(QString outDir, QString imagePath,
                                                                            ExamTemplate exam,
                                                                            VisionEngineCommand engine,
                                                                            std::vector<double> corners,
                                                                            std::chrono::milliseconds timeLimit);
    static QCoro::Task<std::optional<OmrSheetResult>> _rescanWithCorners(std::optional<std::vector<double>> corners,
                                                                         OmrSheetResult result, ExamTemplate exam,
                                                                         std::chrono::milliseconds timeLimit);

    INativeDialogs* dialogs_;
    std::chrono::milliseconds engineTimeLimit_;
};

} // namespace kavrix
