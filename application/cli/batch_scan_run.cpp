#include "batch_scan_run.h"

#include "sources/batch_folder_scanner_source.h"

#include <QElapsedTimer>

#include <exception>

namespace kavrix {

namespace {

std::chrono::milliseconds since(const QElapsedTimer& timer) { return std::chrono::milliseconds(timer.elapsed()); }

}  // namespace

QCoro::Task<BatchScanRun> runBatchScan(QString folder, ExamTemplate exam, BatchRecordListener listener) {
  BatchScanRun run;
  QElapsedTimer timer;
  timer.start();
  const BatchFolderScannerSource source;
  auto stream = source.scanFolder(std::move(folder), std::move(exam));
  try {
    auto it = co_await stream.begin();
    while (it != stream.end()) {
      run.records.push_back(*it);
      listener(run.records.back(), since(timer));
      co_await ++it;
    }
  } catch (const std::exception& error) {
    run.failure = QString::fromUtf8(error.what());
  }
  run.elapsed = since(timer);
  co_return run;
}

}  // namespace kavrix
