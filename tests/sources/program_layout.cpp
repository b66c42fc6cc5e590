/*
 * Builds a temporary tree with a program folder and a working folder, then points the engine
 * resolver and the process at them. Both settings are global to the process, so two layouts must
 * not be alive at once.
 */
#include "program_layout.h"

#include "sources/vision_engine_resolver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kavrix::testing {

ProgramLayout::ProgramLayout() : _savedWorkDir(QDir::currentPath()) {
    createDir(QStringLiteral("app/bin"));
    createDir(QStringLiteral("work"));
    VisionEngineResolver::overrideExecutableDir(programDir());
    QDir::setCurrent(workDir());
}

ProgramLayout::~ProgramLayout() {
    // Leaves the tree first: _root is destroyed after this body, and it removes the directory.
    QDir::setCurrent(_savedWorkDir);
    VisionEngineResolver::overrideExecutableDir(std::nullopt);
}

QString ProgramLayout::programDir() const { return _root.filePath(QStringLiteral("app/bin")); }

QString ProgramLayout::workDir() const { return _root.filePath(QStringLiteral("work")); }

QString ProgramLayout::createDir(const QString& relativePath) const {
    const QString path = _root.filePath(relativePath);
    QDir().mkpath(path);
    return path;
}

QString ProgramLayout::createFile(const QString& relativePath) const {
    const QString path = _root.filePath(relativePath);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // Opening for writing is what creates the file; the QFile destructor closes it.
    file.open(QIODevice::WriteOnly);
    return path;
}

QString ProgramLayout::installFakeEngine() const {
    const QString target = programDir() + QStringLiteral("/engine/omr_vision_cli/omr_vision_cli");
    QDir().mkpath(QFileInfo(target).path());
    // QFile::copy does not overwrite, so an engine already at the target stays.
    QFile::copy(QStringLiteral(KAVRIX_FAKE_ENGINE_PATH), target);
    return target;
}

}  // namespace kavrix::testing
