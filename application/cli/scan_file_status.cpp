#include "scan_file_status.h"

#include "batch_result_row.h"
#include "sources/reading_rejection.h"
#include "terminal_text.h"

namespace kavrix {

QString scanFileStatus(const BatchScanFileProgress& record) {
  if (record.result) return terminalSafe(batchResultRow(*record.result, record.filePath).pill.label);
  const ReadingRejection* rejection = rejectionOf(record.failure);
  return QStringLiteral("Reddedildi: %1")
      .arg(rejection ? terminalSafe(QString::fromStdString(rejection->reason)) : QStringLiteral("okunamadı"));
}

}  // namespace kavrix
