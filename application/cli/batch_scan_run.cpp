/*
 * Drains the asynchronous stream of a folder scan into one record list and hands each record to
 * the listener together with the time since the start. An exception ends the loop and becomes the
 * failure text, so the records gathered before it are still returned.
 */
#include "batch_scan_run.h"

#include "sources/batch_folder_scanner_source.h"

#include <QElapsedTimer>

#include <exception>

namespace kavrix {

namespace {

std::chrono::milliseconds since(const QElapsedTimer& timer) { return std::chrono::milliseconds(timer.elapsed()); }

}  // namespace

QCoro::Task<BatchScanRun> runBatchScan(QString folder, BatchScanSettings settings, BatchRecordListener listener) {
    BatchScanRun run;
    QElapsedTimer timer;
    timer.start();
    const BatchFolderScannerSource source(systemNativeDialogs(), kVisionEngineTimeLimit, settings.engineRuns);
    auto stream = source.scanFolder(std::move(folder), std::move(settings.exam), std::move(settings.knownTemplates),
                                    std::move(settings.layoutPath));
    try {
        auto starting = stream.begin();
        auto it = co_await starting;
        while (it != stream.end()) {
            run.records.push_back(*it);
            // The reference points into the vector, and the next push_back may move its elements:
            // a listener that keeps a record must copy it.
            listener(run.records.back(), since(timer));
            auto advancing = ++it;
            co_await advancing;
        }
    } catch (const std::exception& error) {
        run.failure = QString::fromUtf8(error.what());
    }
    run.elapsed = since(timer);
    co_return run;
}

}  // namespace kavrix
