#pragma once

#include "entities/exam_template.h"
#include "entities/omr_sheet_result.h"

#include <QCoroAsyncGenerator>
#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace kavrix {

// One processed file of a batch run as the page needs it.
struct BatchScanRecord {
    QString filePath;
    // Files reported so far, this one included, and the files of the run.
    int completed = 0;
    int total = 0;
    // Absent when the file was rejected.
    SheetResultPtr result;
    // The file name, with its page for a page of a multi-page scan ("dosya.pdf · s. 12").
    QString displayName;
    // Why the file (or page) was rejected, in Turkish.
    QString rejectionReason;
};

// What the batch page asks of the batch scanner; the application uses the real scanner, tests a fake.
class BatchScanPort {
public:
    virtual ~BatchScanPort() = default;

    // The chosen folder, absent when the operator cancelled; the dialog opens in startFolder.
    virtual QCoro::Task<std::optional<QString>> pickFolderNative(QString startFolder) = 0;
    virtual QStringList discoverFiles(const QString& folder) = 0;
    // One record per file, in file order; may end with a failure.
    virtual QCoro::AsyncGenerator<BatchScanRecord> scanFolder(QString folder, ExamTemplate exam) = 0;
    virtual std::optional<QString> resolveSampleFolder() = 0;
    // The exams a sheet of another exam is named after in later runs.
    virtual void setKnownTemplates(std::vector<ExamTemplate>) {}
};

// The port over the application's batch folder scanner and engine resolver.
std::shared_ptr<BatchScanPort> makeBatchScanSourcePort();

}  // namespace kavrix
