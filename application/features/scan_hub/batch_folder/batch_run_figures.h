#pragma once

#include "../common/scan_status_pill.h"

#include <QString>

namespace kavrix {

// The figures of one batch run, as the status card shows them.
struct BatchRunFigures {
    bool isScanning = false;
    int processed = 0;
    int total = 0;
    qint64 elapsedMs = 0;
    int failedCount = 0;
};

namespace batch_figures {

// "Çalışıyor" while scanning, "Tamamlandı ✓" after a run, "Hazır" before any.
StatusPill statusPill(const BatchRunFigures& figures);
// processed / total, 0 without files.
double progress(const BatchRunFigures& figures);
// "{processed} / {total} Form", with " · {failed} Hata" once a file was rejected.
QString formsText(const BatchRunFigures& figures);
// "{seconds} sn ({ms} ms/kağıt)", e.g. "12.34 sn (1234.0 ms/kağıt)".
QString timingText(const BatchRunFigures& figures);
// The processor count clamped to the worker pool's 2..8.
int workerCount(int processorCount);

}  // namespace batch_figures
}  // namespace kavrix
