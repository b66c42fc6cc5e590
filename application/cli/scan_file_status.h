#pragma once

#include "sources/batch_scan_file_progress.h"

#include <QString>

namespace kavrix {

// The status of one file of a run: for a read sheet the batch screen's row pill ("812 ms ✓",
// "Çift İşaret (Soru 3)", "Şüpheli (No Okunamadı)"), for a rejected file why it was rejected.
QString scanFileStatus(const BatchScanFileProgress& record);

}  // namespace kavrix
