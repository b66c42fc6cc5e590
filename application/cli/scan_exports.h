#pragma once

#include "bootstrap/kavrix_store.h"

#include <QString>

#include <optional>

namespace kavrix {

// The files a headless scan writes: the exports the screens save, made by the same exporters
// from the store's results and active template, so the bytes are the same.
struct ScanExportTargets {
    std::optional<QString> csvPath;
    std::optional<QString> jsonPath;
    std::optional<QString> datPath;
};

// Writes every target named; false when one could not be written (each failure is printed).
bool writeScanExports(const KavrixStore& store, const ScanExportTargets& targets);

}  // namespace kavrix
