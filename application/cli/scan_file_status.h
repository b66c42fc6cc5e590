#pragma once

#include "sources/batch_scan_file_progress.h"

#include <QString>

namespace kavrix {

// The status of one file (or page) of a run, safe to print: for a read sheet the batch screen's
// row pill ("812 ms ✓", "Çift İşaret (Soru 3)", "Bu form başka bir sınava ait: TYT"), for a
// rejected one "Reddedildi: " and the reason the source gave.
QString scanFileStatus(const BatchScanFileProgress& record);

// Why a rejected file (or page) was not read, safe to print; "okunamadı" when the source gave no reason.
QString rejectionReasonText(const BatchScanFileProgress& record);

}  // namespace kavrix
