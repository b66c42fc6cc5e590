#pragma once

#include "cli_console.h"
#include "sources/batch_scan_file_progress.h"

#include <QString>

#include <chrono>
#include <functional>

namespace kavrix {

// The progress of a batch run on standard error: on a terminal one bar redrawn in place (records
// done / total, sheets per second, time left); otherwise, for logs and pipes, one line per record.
// The bar counts "dosya" while every record is a file, "sayfa" once a document of several pages
// has given records, as the summary line does.
class ScanProgressPrinter {
public:
    enum class Style { bar, lines };
    using Output = std::function<void(const QString&)>;

    // `output`: where the text goes (standard error unless a caller says otherwise).
    explicit ScanProgressPrinter(Style style, Output output = writeErr);

    // The bar on a terminal, the lines elsewhere.
    static Style styleForStandardError();

    // `elapsed`: since the run started.
    void fileDone(const BatchScanFileProgress& record, std::chrono::milliseconds elapsed);
    // Ends the bar's line, so what follows starts on a line of its own.
    void finish();

private:
    Style _style;
    Output _output;
    bool _barShown = false;
    bool _pagesCounted = false;
};

}  // namespace kavrix
