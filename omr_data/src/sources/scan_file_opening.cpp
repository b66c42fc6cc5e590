/*
 * Opens one scan file on a worker thread and reports its size, its first bytes and a path the
 * engine can read, or a refusal with a status word and a Turkish reason. All checks and reads go
 * through one descriptor, so they concern the same file even if the path is replaced meanwhile. A
 * file whose name does not survive the trip through text is copied from that descriptor into the
 * copy folder under a generated name.
 */
#include "sources/scan_file_opening.h"

#include "sources/reading_stamps.h"

#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kavrix {
namespace {

constexpr std::size_t kCopyChunkBytes = 1 << 16;
constexpr mode_t kPrivateFile = 0600;
constexpr mode_t kPrivateFolder = 0700;

// Closes the descriptor when the scope ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor() {
        if (_fd >= 0) {
            ::close(_fd);
        }
    }
    // Not copyable, because two owners would close the same number twice, and the second close
    // could hit a descriptor opened since by another thread.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return _fd; }

private:
    int _fd;
};

std::string openFailureReason(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
            return "Dosya açılamadı: okuma izni yok";
        case ENOENT:
            return "Dosya açılamadı: dosya artık yok";
        // O_NOFOLLOW makes open fail with ELOOP when the last part of the path is a symbolic link.
        case ELOOP:
            return "Dosya açılamadı: sembolik bağlantı izlenmez";
        default:
            return std::string("Dosya açılamadı: ") + std::strerror(error);
    }
}

// Only the refusal is filled in; size, header and path keep their empty defaults, so callers must
// look at the refusal first.
OpenedScanFile refused(std::string status, std::string reason) {
    OpenedScanFile opened;
    opened.refusal = std::make_pair(std::move(status), std::move(reason));
    return opened;
}

// Reads up to `count` bytes, retrying short reads; a read error ends it early.
QByteArray readUpTo(int fd, qint64 count) {
    QByteArray bytes(static_cast<qsizetype>(count), '\0');
    qint64 filled = 0;
    while (filled < count) {
        const ssize_t got = ::read(fd, bytes.data() + filled, static_cast<std::size_t>(count - filled));
        // A signal interrupted the read before any byte arrived; that is neither the end of the
        // file nor an error.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        filled += got;
    }
    // The buffer was made at full size, so the unread tail of zeros is cut off when the file is
    // shorter than asked.
    bytes.truncate(static_cast<qsizetype>(filled));
    return bytes;
}

// The whole file into a new private file in `folder`, named by text; absent when it cannot be written.
std::optional<QString> copyUnderTextName(int fd, const QString& folder) {
    ::mkdir(QFile::encodeName(folder).constData(), kPrivateFolder);
    const QString target = folder + QStringLiteral("/source-%1").arg(microsSinceEpoch());
    // O_EXCL refuses a name that already exists, so no earlier copy is overwritten. A mkdir that
    // failed for want of rights or space shows up here as a failed open.
    const Descriptor out(::open(QFile::encodeName(target).constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kPrivateFile));
    // Reading the header moved the offset; without going back to 0 the copy would lack those first
    // bytes.
    if (out.get() < 0 || ::lseek(fd, 0, SEEK_SET) != 0) {
        return std::nullopt;
    }
    for (;;) {
        const QByteArray chunk = readUpTo(fd, kCopyChunkBytes);
        if (chunk.isEmpty()) {
            return target;
        }
        // A short write counts as failure and the partial copy is removed, so the engine is not
        // handed a cut-off sheet.
        if (::write(out.get(), chunk.constData(), static_cast<std::size_t>(chunk.size())) != chunk.size()) {
            ::unlink(QFile::encodeName(target).constData());
            return std::nullopt;
        }
    }
}

OpenedScanFile openBlocking(const QByteArray& nativePath, qint64 headerBytes, const QString& copyDir) {
    // O_NONBLOCK: opening a FIFO without a writer returns at once instead of waiting for one.
    const Descriptor fd(::open(nativePath.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0) {
        return refused("cannot_open", openFailureReason(errno));
    }
    struct stat info {};
    // Judged after opening, by the descriptor: a FIFO or folder can be opened read-only but is
    // turned away here.
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return refused("not_a_file", "Düzenli bir dosya değil (FIFO, aygıt ya da klasör)");
    }
    OpenedScanFile opened;
    opened.byteCount = static_cast<std::int64_t>(info.st_size);
    opened.header = readUpTo(fd.get(), headerBytes);
    opened.readablePath = QFile::decodeName(nativePath);
    if (!isTextName(nativePath)) {
        const std::optional<QString> copy = copyUnderTextName(fd.get(), copyDir);
        if (!copy) {
            return refused("cannot_copy", "Dosya adı UTF-8 değil ve önbelleğe kopyalanamadı");
        }
        opened.readablePath = *copy;
    }
    return opened;
}

}  // namespace

// With UTF-8 names, a lone byte E7 decodes to the replacement character and encodes back as EF BF
// BD, so the comparison fails and the file gets copied.
bool isTextName(const QByteArray& nativePath) { return QFile::encodeName(QFile::decodeName(nativePath)) == nativePath; }

QCoro::Task<OpenedScanFile> openScanFile(QByteArray nativePath, qint64 headerBytes, QString copyDir) {
    // The lambda holds its own copies of the arguments, so the worker does not depend on the
    // caller's variables.
    QFuture<OpenedScanFile> opening = QtConcurrent::run(
        [nativePath, headerBytes, copyDir] { return openBlocking(nativePath, headerBytes, copyDir); });
    co_return co_await opening;
}

}  // namespace kavrix
