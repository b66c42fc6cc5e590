#pragma once

#include <QString>
#include <QTemporaryDir>

namespace kavrix::testing {

// A throw-away directory tree that stands for the installed program: the resolver looks beside
// `programDir()` for the engine and the working directory is `workDir()`, so nothing outside the
// tree (a real engine, a stray script) can be found. Restores both on destruction.
class ProgramLayout {
public:
    ProgramLayout();
    ~ProgramLayout();
    ProgramLayout(const ProgramLayout&) = delete;
    ProgramLayout& operator=(const ProgramLayout&) = delete;

    QString root() const { return _root.path(); }
    QString programDir() const;
    QString workDir() const;

    // Creates an empty file (and its parent folders) at root/relativePath and returns its path.
    QString createFile(const QString& relativePath) const;
    QString createDir(const QString& relativePath) const;
    // Copies the fake vision engine to programDir/engine/omr_vision_cli/omr_vision_cli.
    QString installFakeEngine() const;

private:
    QTemporaryDir _root;
    QString _savedWorkDir;
};

}  // namespace kavrix::testing
