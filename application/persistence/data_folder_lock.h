#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

namespace kavrix {

// One process at a time writes a data folder: the app, or the headless scan with --keep. A lock
// left by a process that died is taken over.
class DataFolderLock {
public:
    // Absent when another living process holds the folder.
    static std::unique_ptr<DataFolderLock> tryTake(const QString& folder);

    explicit DataFolderLock(const QString& lockPath) : _file(lockPath) {}

private:
    QLockFile _file;
};

} // namespace kavrix
