#pragma once

#include <QString>

#include <optional>

namespace kavrix {

// What the stage of the single-image screen shows.
enum class ScanStageMode { corners, flat, overlay };

QString scanStageModeName(ScanStageMode mode);
std::optional<ScanStageMode> scanStageModeFromName(const QString& name);

}  // namespace kavrix
