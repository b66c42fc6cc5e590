/*
 * Turns the store's results and active template into bytes, one exporter per requested path,
 * writes those bytes to disk and reports the outcome on standard error. Targets are independent of
 * each other: a path that fails does not stop the ones after it.
 */
#include "scan_exports.h"

#include "cli_console.h"
#include "exporters/csv_result_exporter.h"
#include "exporters/durable_file_write.h"
#include "exporters/json_result_exporter.h"
#include "exporters/sekonic_dat_result_exporter.h"

namespace kavrix {

namespace {

// Written whole or not at all: a failed run never leaves half a file in place of a good one.
bool writeExport(const IResultExporter& exporter, const KavrixStore& store, const QString& path) {
    const std::string bytes = exporter.exportResults(store.results(), store.activeTemplate());
    const bool written = writeFileDurably(path, QByteArray::fromStdString(bytes));
    writeErr(written ? QStringLiteral("Kaydedildi: %1\n").arg(path)
                     : QStringLiteral("Dosya yazılamadı: %1\n").arg(path));
    return written;
}

}  // namespace

bool writeScanExports(const KavrixStore& store, const ScanExportTargets& targets) {
    bool allWritten = true;
    // The write stands to the left of `&&`, so it runs even after an earlier failure. With the
    // operands swapped, a failed CSV would short-circuit the JSON and DAT lines and those files
    // would not be attempted.
    if (targets.csvPath) allWritten = writeExport(CsvResultExporter(), store, *targets.csvPath) && allWritten;
    if (targets.jsonPath) allWritten = writeExport(JsonResultExporter(), store, *targets.jsonPath) && allWritten;
    if (targets.datPath) allWritten = writeExport(SekonicDatResultExporter(), store, *targets.datPath) && allWritten;
    return allWritten;
}

}  // namespace kavrix
