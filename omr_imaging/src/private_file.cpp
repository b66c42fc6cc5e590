/*
 * Writes bytes to new files with owner-only permissions and reports failure as an error code.
 * Publishing first writes everything under a .part name and then renames it, so the final name
 * does not show half-written content.
 */
#include "omr_imaging/private_file.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>

namespace kavrix::imaging {
namespace {

constexpr mode_t kOwnerOnly = 0600;

// Falls back to EIO because a write returning 0 need not set errno, and a zero code would read as
// success.
std::error_code lastError() { return {errno != 0 ? errno : EIO, std::generic_category()}; }

bool writeAll(int fd, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        // A write may take only part of the data: 3 of 10 bytes leaves 7 for the next round.
        bytes = bytes.subspan(static_cast<size_t>(written));
    }
    return true;
}

}  // namespace

std::error_code writeNewPrivateFile(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    errno = 0;
    // O_EXCL turns an existing name into an error, so nothing is overwritten here.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kOwnerOnly);
    if (fd < 0) return lastError();
    std::error_code error = writeAll(fd, bytes) ? std::error_code{} : lastError();
    if (::close(fd) != 0 && !error) error = lastError();
    // A truncated image must not stay behind under a name a result could point to.
    if (error) ::unlink(path.c_str());
    return error;
}

std::error_code publishPrivateFile(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    std::filesystem::path partial = path;
    partial += ".part";
    std::error_code error = writeNewPrivateFile(partial, bytes);
    if (error) return error;
    // The rename replaces a file already at path.
    std::filesystem::rename(partial, path, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
    }
    return error;
}

}  // namespace kavrix::imaging
