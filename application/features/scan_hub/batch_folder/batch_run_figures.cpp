/*
 * Turns the raw counts of a batch run into the pill, progress value and texts of the status card,
 * and bounds the worker count. The functions keep no state, and both divisions by a count are
 * guarded against zero.
 */
#include "batch_run_figures.h"

#include <algorithm>

namespace kavrix::batch_figures {

namespace {

constexpr double kMsPerSecond = 1000.0;
constexpr int kMinWorkers = 2;
constexpr int kMaxWorkers = 8;

}  // namespace

StatusPill statusPill(const BatchRunFigures& figures) {
    if (figures.isScanning) return {QStringLiteral("Çalışıyor"), StatusTone::info};
    // A total above 0 stands for a finished run, so a run without files still shows "Hazır".
    return {figures.total > 0 ? QStringLiteral("Tamamlandı ✓") : QStringLiteral("Hazır"), StatusTone::ok};
}

double progress(const BatchRunFigures& figures) {
    // The cast prevents integer division: 3 of 4 gives 0.75, not 0.
    return figures.total > 0 ? std::clamp(static_cast<double>(figures.processed) / figures.total, 0.0, 1.0) : 0.0;
}

QString formsText(const BatchRunFigures& figures) {
    QString text = QStringLiteral("%1 / %2 Form").arg(figures.processed).arg(figures.total);
    if (figures.failedCount >= 1) text += QStringLiteral(" · %1 Hata").arg(figures.failedCount);
    return text;
}

QString timingText(const BatchRunFigures& figures) {
    const QString seconds = QString::number(static_cast<double>(figures.elapsedMs) / kMsPerSecond, 'f', 2);
    // Elapsed time shared over the processed files: 1000 ms for 4 gives "1.00 sn (250.0
    // ms/kağıt)".
    const QString perSheet = figures.processed > 0
                                 ? QString::number(static_cast<double>(figures.elapsedMs) / figures.processed, 'f', 1)
                                 : QStringLiteral("0.0");
    return QStringLiteral("%1 sn (%2 ms/kağıt)").arg(seconds, perSheet);
}

int workerCount(int processorCount) { return std::clamp(processorCount, kMinWorkers, kMaxWorkers); }

}  // namespace kavrix::batch_figures
