/*
 * Locates the engine and the sample folder by testing fixed places around the program directory
 * and then climbing through parent directories. A packaged engine wins over the Python script,
 * which is the fallback when no executable is found. Both searches start from the same program
 * directory, which an override can replace, and both hand back absolute paths.
 */
#include "sources/vision_engine_resolver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace kavrix {
namespace {

constexpr int kScriptSearchDepth = 7;
constexpr int kSampleSearchDepth = 6;

const QString kEngineExecutableName = QStringLiteral("omr_vision_cli");
const QString kScriptRelativePath = QStringLiteral("native_core/cv_pipeline/omr_vision_cli.py");
const QString kPython = QStringLiteral("python3");

// One process-wide value, created on first use and returned by reference so that the setter can
// assign through it. It stays in force until it is set again.
std::optional<QString>& executableDirOverride() {
    static std::optional<QString> dir;
    return dir;
}

// A relative path is taken from the current directory at the time of the call, so the result still
// holds if that directory changes later.
QString absoluteClean(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

QString parentOf(const QString& dir) { return QDir::cleanPath(dir + QStringLiteral("/..")); }

// The first path below `start` or one of its parents (`depth` directories in all) that passes `found`.
template <typename Predicate>
std::optional<QString> searchUpwards(const QString& start, const QString& relativePath, int depth, Predicate found) {
    // The start directory uses up the first level: from /a/b/c with a depth of 2, only /a/b/c and
    // /a/b are tested.
    QString dir = absoluteClean(start);
    for (int level = 0; level < depth; ++level) {
        const QString candidate = dir + QLatin1Char('/') + relativePath;
        if (found(QFileInfo(candidate))) {
            return absoluteClean(candidate);
        }
        const QString parent = parentOf(dir);
        // A directory that is its own parent has nothing above it, and going on would only test
        // the same candidate again.
        if (parent == dir) {
            break;
        }
        dir = parent;
    }
    return std::nullopt;
}

}  // namespace

QString VisionEngineResolver::executableDir() {
    if (executableDirOverride()) {
        return *executableDirOverride();
    }
    // Needs a QCoreApplication to exist already, unless an override is set.
    return QCoreApplication::applicationDirPath();
}

void VisionEngineResolver::overrideExecutableDir(std::optional<QString> dir) {
    executableDirOverride() = std::move(dir);
}

std::optional<VisionEngineCommand> VisionEngineResolver::resolve() {
    const QString dir = executableDir();
    // The order is the priority: the first file found is used and the rest are not looked at.
    const QStringList executables = {
        dir + QStringLiteral("/../Resources/engine/omr_vision_cli/") + kEngineExecutableName,
        dir + QStringLiteral("/engine/omr_vision_cli/") + kEngineExecutableName,
        dir + QLatin1Char('/') + kEngineExecutableName,
    };
    for (const QString& executable : executables) {
        // Testing for a file matters here, since a directory may bear the same name as the
        // executable, as the engine's own folder does.
        if (QFileInfo(executable).isFile()) {
            return VisionEngineCommand{.executable = absoluteClean(executable), .arguments = {}, .isStandalone = true};
        }
    }
    // The current directory and its parents are tried before the program's. Only the script is
    // checked: a missing python3 shows up when the engine is started.
    if (const auto script = _findScriptRelativeTo({QDir::currentPath(), dir})) {
        return VisionEngineCommand{.executable = kPython, .arguments = {*script}, .isStandalone = false};
    }
    return std::nullopt;
}

std::optional<QString> VisionEngineResolver::_findScriptRelativeTo(const QStringList& startDirectories) {
    for (const QString& start : startDirectories) {
        const auto script = searchUpwards(start, kScriptRelativePath, kScriptSearchDepth,
                                          [](const QFileInfo& info) { return info.isFile(); });
        if (script) {
            return script;
        }
    }
    return std::nullopt;
}

std::optional<QString> VisionEngineResolver::resolveSampleFolder() {
    const QString dir = executableDir();
    // The entries without the program directory are relative to the current directory.
    const QStringList folders = {
        dir + QStringLiteral("/../Resources/samples"),
        dir + QStringLiteral("/samples"),
        dir + QStringLiteral("/data/samples"),
        QStringLiteral("samples"),
        QStringLiteral("docs/test"),
        QStringLiteral("../../docs/test"),
        QStringLiteral("../docs/test"),
    };
    for (const QString& folder : folders) {
        if (QFileInfo(folder).isDir()) {
            return absoluteClean(folder);
        }
    }
    return searchUpwards(dir, QStringLiteral("docs/test"), kSampleSearchDepth,
                         [](const QFileInfo& info) { return info.isDir(); });
}

}  // namespace kavrix
