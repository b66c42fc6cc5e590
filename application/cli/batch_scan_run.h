#pragma once

#include "entities/exam_template.h"
#include "sources/batch_scan_file_progress.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace kavrix {

// One batch run of a folder, as the headless scan reports it.
struct BatchScanRun {
    // Every record of the stream, in file order.
    std::vector<BatchScanFileProgress> records;
    // Why the stream ended before its last file; absent when every file was reported.
    std::optional<QString> failure;
    std::chrono::milliseconds elapsed{};
};

using BatchRecordListener = std::function<void(const BatchScanFileProgress& record, std::chrono::milliseconds elapsed)>;

struct BatchScanSettings {
    ExamTemplate exam;
    // The exams a sheet of another exam is named after.
    std::vector<ExamTemplate> knownTemplates;
    // Engine runs kept going at once.
    int engineRuns = 4;
    // A form layout file every sheet is read against; empty: the engine finds each sheet's layout.
    QString layoutPath;
};

// Reads the folder with the batch source the batch screen uses (same engine, same rules),
// telling the listener about each record as it arrives.
QCoro::Task<BatchScanRun> runBatchScan(QString folder, BatchScanSettings settings, BatchRecordListener listener);

}  // namespace kavrix
