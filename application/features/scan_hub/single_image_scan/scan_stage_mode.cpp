/*
 * Converts stage modes to their text names and back. The reverse lookup compares against the names
 * the forward function gives, so each spelling is written in one place.
 */
#include "scan_stage_mode.h"

namespace kavrix {

QString scanStageModeName(ScanStageMode mode) {
    switch (mode) {
        case ScanStageMode::corners:
            return QStringLiteral("corners");
        case ScanStageMode::flat:
            return QStringLiteral("flat");
        case ScanStageMode::overlay:
            return QStringLiteral("overlay");
    }
    // Reached only by a value outside the enumerators.
    return QStringLiteral("corners");
}

std::optional<ScanStageMode> scanStageModeFromName(const QString& name) {
    // A new mode must be added to this list as well as to the switch, or its name will not parse.
    // The comparison is case sensitive.
    for (ScanStageMode mode : {ScanStageMode::corners, ScanStageMode::flat, ScanStageMode::overlay}) {
        if (scanStageModeName(mode) == name) return mode;
    }
    return std::nullopt;
}

}  // namespace kavrix
