/*
 * Adapts the batch folder scanner and the engine resolver to the port the batch page uses. A scan
 * converts the scanner's progress records one by one as they arrive, so the page does not handle
 * the scanner's own types. The exams given to setKnownTemplates are kept here and passed on when a
 * scan begins, so they must be set before it.
 */
#include "batch_scan_port.h"

#include "sources/batch_folder_scanner_source.h"
#include "sources/reading_rejection.h"
#include "sources/vision_engine_resolver.h"

namespace kavrix {

namespace {

class BatchScanSourcePort : public BatchScanPort {
public:
    QCoro::Task<std::optional<QString>> pickFolderNative(QString startFolder) override {
        QCoro::Task<std::optional<QString>> picking = _source.pickFolderNative(startFolder);
        co_return co_await picking;
    }

    QStringList discoverFiles(const QString& folder) override {
        return BatchFolderScannerSource::discoverFiles(folder);
    }

    // The body uses _source and _knownTemplates through `this`, so the port must outlive the
    // generator.
    QCoro::AsyncGenerator<BatchScanRecord> scanFolder(QString folder, ExamTemplate exam) override {
        QCoro::AsyncGenerator<BatchScanFileProgress> progress =
            _source.scanFolder(std::move(folder), std::move(exam), _knownTemplates);
        // Nothing is caught here, so an exception from the scanner's generator also ends this one
        // and reaches the page.
        for (auto it = co_await progress.begin(); it != progress.end(); co_await ++it) {
            const BatchScanFileProgress& record = *it;
            // Null when the record carries no rejection; the reason then stays empty.
            const ReadingRejection* rejection = rejectionOf(record.failure);
            BatchScanRecord converted{
                record.filePath,
                record.completed,
                record.total,
                record.result ? std::make_shared<const OmrSheetResult>(*record.result) : SheetResultPtr{},
                record.displayName(),
                rejection ? QString::fromStdString(rejection->reason) : QString()};
            co_yield converted;
        }
    }

    void setKnownTemplates(std::vector<ExamTemplate> templates) override { _knownTemplates = std::move(templates); }

    std::optional<QString> resolveSampleFolder() override { return VisionEngineResolver::resolveSampleFolder(); }

private:
    BatchFolderScannerSource _source;
    std::vector<ExamTemplate> _knownTemplates;
};

}  // namespace

std::shared_ptr<BatchScanPort> makeBatchScanSourcePort() { return std::make_shared<BatchScanSourcePort>(); }

}  // namespace kavrix
