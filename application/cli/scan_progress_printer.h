#pragma once

#include "sources/batch_scan_file_progress.h"

#include <chrono>

namespace kavrix {

// The progress of a batch run on standard error: on a terminal one bar redrawn in place (files
// done / total, sheets per second, time left); otherwise, for logs and pipes, one line per file.
class ScanProgressPrinter {
public:
    enum class Style { bar, lines };

    explicit ScanProgressPrinter(Style style);

    // The bar on a terminal, the lines elsewhere.
    static Style styleForStandardError();

    // `elapsed`: since the run started.
    void fileDone(const BatchScanFileProgress& record, std::chrono::milliseconds elapsed);
    // Ends the bar's line, so what follows starts on a line of its own.
    void finish();

private:
    Style _style;
    bool _barShown = false;
};

}  // namespace kavrix
