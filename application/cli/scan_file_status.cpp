#include "scan_file_status.h"

#include "batch_result_row.h"

#include <QFileInfo>

namespace kavrix {

QString scanFileStatus(const BatchScanFileProgress& record) {
  if (record.result) return batchResultRow(*record.result, record.filePath).pill.label;
  // The record carries no reason; a file that cannot be opened is told apart from one whose
  // content is not a sheet image.
  return QFileInfo(record.filePath).isReadable() ? QStringLiteral("Reddedildi: görsel tanınmadı")
                                                 : QStringLiteral("Reddedildi: dosya açılamadı");
}

}  // namespace kavrix
