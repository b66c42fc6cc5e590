#include "exporters/durable_file_write.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>

namespace kavrix {

namespace {

constexpr auto kPartPrefix = ".";
constexpr auto kPartSuffix = ".kavrix-part";
constexpr mode_t kNewFileMode = 0666;  // narrowed by the umask, as any new file

bool writeAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        left -= written;
    }
    return ::fsync(fd) == 0;
}

// O_NOFOLLOW: a link must not redirect the write.
bool writeFile(const QByteArray& path, const QByteArray& bytes, int extraFlags) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | extraFlags, kNewFileMode);
    if (fd < 0) return false;
    const bool written = writeAll(fd, bytes);
    return ::close(fd) == 0 && written;
}

// The rename itself is durable only once the folder's entry is on disk.
void syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

QString exportPartFilePath(const QString& path) {
    const QFileInfo target(path);
    return target.path() + QLatin1Char('/') + QLatin1String(kPartPrefix) + target.fileName() +
           QLatin1String(kPartSuffix);
}

bool writeFileDurably(const QString& path, const QByteArray& bytes) {
    const QByteArray target = QFile::encodeName(path);
    const QByteArray part = QFile::encodeName(exportPartFilePath(path));
    // A companion left by a killed export (or anything planted under its name, a link included)
    // goes first; the new one is then created exclusively.
    ::unlink(part.constData());
    if (!writeFile(part, bytes, O_EXCL)) {
        const bool folderRefusesNewFiles = errno == EACCES || errno == EROFS;
        ::unlink(part.constData());
        if (folderRefusesNewFiles && ::access(target.constData(), W_OK) == 0) return writeFile(target, bytes, O_TRUNC);
        return false;
    }
    // An existing export keeps its permissions.
    struct stat old {};
    if (::stat(target.constData(), &old) == 0) ::chmod(part.constData(), old.st_mode & 07777);
    if (std::rename(part.constData(), target.constData()) != 0) {
        ::unlink(part.constData());
        return false;
    }
    syncFolder(QFileInfo(path).path());
    return true;
}

}  // namespace kavrix
