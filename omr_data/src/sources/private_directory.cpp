/*
 * Turns a path into a folder fit for private files, or tells the operator in Turkish why it cannot
 * be used. Missing folders are made first; then the final folder is opened, and its owner and mode
 * bits are read from that descriptor. An absent return value means success, any text means the
 * folder must not be used.
 */
#include "sources/private_directory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace kavrix {
namespace {

constexpr mode_t kOwnerOnly = 0700;
// Write rights for group or others refuse the folder, other rights are only narrowed: 0775 leaves
// 0020 under this mask and is refused, 0755 leaves 0 and becomes 0700.
constexpr mode_t kOthersMayWrite = S_IWGRP | S_IWOTH;
constexpr mode_t kOthersMayEnter = S_IRWXG | S_IRWXO;

std::string systemReason(int error) { return std::strerror(error); }

std::string modeText(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

// mkdir -p with 0700 for every folder it makes.
std::optional<std::string> createMissing(const std::filesystem::path& dir) {
    // EEXIST also covers a plain file or a link of that name; the open in preparePrivateDirectory
    // sorts those out.
    if (::mkdir(dir.c_str(), kOwnerOnly) == 0 || errno == EEXIST) return std::nullopt;
    // ENOENT says that a parent is missing, so only then is it worth climbing. The root is its own
    // parent and a bare relative name has an empty one; both end the recursion.
    if (errno != ENOENT || dir.parent_path() == dir || dir.parent_path().empty())
        return "Önbellek klasörü oluşturulamadı (" + systemReason(errno) + "): " + dir.string();
    if (auto problem = createMissing(dir.parent_path())) return problem;
    // The parent exists by now, so this second attempt can succeed; EEXIST is accepted again in
    // case another process made the folder meanwhile.
    if (::mkdir(dir.c_str(), kOwnerOnly) == 0 || errno == EEXIST) return std::nullopt;
    return "Önbellek klasörü oluşturulamadı (" + systemReason(errno) + "): " + dir.string();
}

}  // namespace

std::optional<std::string> preparePrivateDirectory(const std::string& dir) {
    if (auto problem = createMissing(std::filesystem::path(dir))) return problem;
    // Opened without following a link, then judged by what was opened: nothing can be swapped in
    // between the look and the change of mode.
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        struct stat entry {};
        if (::lstat(dir.c_str(), &entry) == 0 && S_ISLNK(entry.st_mode))
            return "Önbellek klasörü kullanılmadı: yerinde bir sembolik bağlantı var (güvenlik için): " + dir;
        if (::lstat(dir.c_str(), &entry) == 0 && !S_ISDIR(entry.st_mode))
            return "Önbellek klasörü kullanılmadı: bu adda bir dosya var, klasör değil: " + dir;
        return "Önbellek klasörü açılamadı (" + systemReason(errno) + "): " + dir;
    }
    struct stat folder {};
    std::optional<std::string> problem;
    if (::fstat(fd, &folder) != 0) {
        problem = "Önbellek klasörü açılamadı (" + systemReason(errno) + "): " + dir;
    } else if (folder.st_uid != ::geteuid()) {
        problem = "Önbellek klasörü kullanılmadı: başka bir kullanıcıya ait (kullanıcı no " +
                  std::to_string(folder.st_uid) + "), görüntüler onun eline geçebilir: " + dir;
    } else if (folder.st_mode & kOthersMayWrite) {
        problem = "Önbellek klasörü kullanılmadı: başka kullanıcılar da yazabiliyor (izinler " +
                  modeText(folder.st_mode) + "): " + dir;
    } else if ((folder.st_mode & kOthersMayEnter) && ::fchmod(fd, kOwnerOnly) != 0) {
        problem = "Önbellek klasörünün izinleri daraltılamadı (" + systemReason(errno) + "): " + dir;
    }
    ::close(fd);
    return problem;
}

}  // namespace kavrix
