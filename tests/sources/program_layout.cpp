/*
 * Builds a temporary program folder and working folder, then points the engine resolver and the
 * current directory at them until the object is destroyed. Both settings belong to the whole
 * process, so two layouts alive at once would overwrite each other's.
 */
#include "program_layout.h"

#include "sources/vision_engine_resolver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kavrix::testing {

// The old working directory is read before it changes, and the folders are made first because
// setCurrent fails on one that does not exist.
ProgramLayout::ProgramLayout() : savedWorkDir_(QDir::currentPath()) {
    createDir(QStringLiteral("app/bin"));
    createDir(QStringLiteral("work"));
    VisionEngineResolver::overrideExecutableDir(programDir());
    QDir::setCurrent(workDir());
}

ProgramLayout::~ProgramLayout() {
    // Leaves the tree before it is deleted: root_ is a member, so its folder goes only after this
    // body has run.
    QDir::setCurrent(savedWorkDir_);
    VisionEngineResolver::overrideExecutableDir(std::nullopt);
}

QString ProgramLayout::programDir() const { return root_.filePath(QStringLiteral("app/bin")); }

QString ProgramLayout::workDir() const { return root_.filePath(QStringLiteral("work")); }

QString ProgramLayout::createDir(const QString& relativePath) const {
    const QString path = root_.filePath(relativePath);
    QDir().mkpath(path);
    return path;
}

QString ProgramLayout::createFile(const QString& relativePath) const {
    const QString path = root_.filePath(relativePath);
    // Opening a file for writing does not create missing folders, so they are made first.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // Write mode also empties a file that is already there.
    file.open(QIODevice::WriteOnly);
    return path;
}

QString ProgramLayout::installFakeEngine() const {
    const QString target = programDir() + QStringLiteral("/engine/omr_vision_cli/omr_vision_cli");
    QDir().mkpath(QFileInfo(target).path());
    // QFile::copy carries the permissions over, so the copy can be executed like its source. It
    // does not overwrite an existing target.
    QFile::copy(QStringLiteral(KAVRIX_FAKE_ENGINE_PATH), target);
    return target;
}

} // namespace kavrix::testing
