#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

namespace kavrix {

// One process at a time writes a data folder: the app, or the headless scan with --keep. A lock
// left by a process that died is taken over.
class DataFolderLock {
public:
    // Absent when another living process holds the folder. A folder where no lock file can be
    // written gives a lock that holds nothing: the session there cannot be kept anyway, and the
    // start says so instead of claiming that another window is open.
    static std::unique_ptr<DataFolderLock> tryTake(const QString& folder);

    explicit DataFolderLock(const QString& lockPath) : _file(lockPath) {}

private:
    QLockFile _file;
};

}  // namespace kavrix
