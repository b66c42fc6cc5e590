#pragma once

#include "sources/batch_scan_file_progress.h"

#include <QString>

#include <chrono>
#include <vector>

namespace kavrix {

// The table printed after a batch run: one row per file in file order (file, student number,
// name, booklet, marked, blank, correct, wrong, net, status), columns aligned.
QString scanResultsTable(const std::vector<BatchScanFileProgress>& records);

// "12 dosya · 11 okundu · 1 reddedildi · 3.42 sn".
QString scanSummaryLine(const std::vector<BatchScanFileProgress>& records, std::chrono::milliseconds elapsed);

}  // namespace kavrix
