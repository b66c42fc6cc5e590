/*
 * Turns a progress record into status text: a record with a result takes the label of its batch
 * row's pill, one without takes the rejection reason, and both are escaped before they are
 * returned.
 */
#include "scan_file_status.h"

#include "batch_result_row.h"
#include "sources/reading_rejection.h"
#include "terminal_text.h"

namespace kavrix {

QString scanFileStatus(const BatchScanFileProgress& record) {
    if (record.result) return terminalSafe(batchResultRow(*record.result, record.filePath).pill.label);
    return QStringLiteral("Reddedildi: %1").arg(rejectionReasonText(record));
}

QString rejectionReasonText(const BatchScanFileProgress& record) {
    const ReadingRejection* rejection = rejectionOf(record.failure);
    return rejection ? terminalSafe(QString::fromStdString(rejection->reason)) : QStringLiteral("okunamadı");
}

}  // namespace kavrix
