#include "data_folder_lock.h"

#include "data_folder.h"

#include <QDir>

namespace kavrix {

std::unique_ptr<DataFolderLock> DataFolderLock::tryTake(const QString& folder) {
    QDir().mkpath(folder);
    auto lock = std::make_unique<DataFolderLock>(data_folder::lockPath(folder));
    // Not time based: the lock is stale only when its process is gone.
    lock->_file.setStaleLockTime(0);
    if (!lock->_file.tryLock(0) && lock->_file.error() == QLockFile::LockFailedError) return nullptr;
    return lock;
}

}  // namespace kavrix
