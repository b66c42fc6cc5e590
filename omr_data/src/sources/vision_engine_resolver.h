#pragma once

#include "sources/vision_engine_command.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kavrix {

// Finds the vision engine and the bundled sample folder beside the running program. Nothing is
// cached: every call looks again, so an engine installed while the application runs is found.
class VisionEngineResolver {
public:
    VisionEngineResolver() = delete;

    // The directory of the running executable (Contents/MacOS inside an application bundle).
    static QString executableDir();
    // Tests lay out a program directory of their own; absent restores the real one.
    static void overrideExecutableDir(std::optional<QString> dir);

    static std::optional<VisionEngineCommand> resolve();
    static std::optional<QString> resolveSampleFolder();

    // Looks for native_core/cv_pipeline/omr_vision_cli.py in each start directory and its
    // parents, seven directories per start at most.
    static std::optional<QString> _findScriptRelativeTo(const QStringList& startDirectories);
};

}  // namespace kavrix
