#pragma once

#include "sources/batch_scan_file_progress.h"

#include <QString>

#include <chrono>
#include <vector>

namespace kavrix {

// The table printed after a batch run: one row per file or page in file order (file, student
// number, name, booklet, marked, blank, correct, wrong, net, status), columns aligned; outside
// text is escaped. A sheet of another exam shows no score.
QString scanResultsTable(const std::vector<BatchScanFileProgress>& records);

// "12 dosya · 11 okundu · 1 reddedildi · 3.42 sn"; with the pages after the files when a PDF or
// TIFF gave several ("2 dosya · 70 sayfa · 69 okundu · 1 reddedildi · 3.42 sn").
QString scanSummaryLine(const std::vector<BatchScanFileProgress>& records, std::chrono::milliseconds elapsed);

// "Okunamayan dosyalar:" and one line per rejected file or page with its reason; empty when none.
QString rejectedFilesList(const std::vector<BatchScanFileProgress>& records);

}  // namespace kavrix
