#include "sources/omr_cache_directory.h"

#include "sources/private_directory.h"
#include "sources/single_image_scan_exception.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <unistd.h>
#include <filesystem>

namespace kavrix {
namespace {

constexpr const char* kCacheFolderName = "kavrix_omr_cache";

std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// A base that exists is usable when this user may write into it; one still to be made, when its
// parent exists and is writable (a fresh account has no ~/.cache yet).
bool canHoldFolder(const std::string& base) {
    if (base.empty()) return false;
    std::error_code error;
    if (std::filesystem::is_directory(base, error)) return ::access(base.c_str(), W_OK | X_OK) == 0;
    const std::string parent = std::filesystem::path(base).parent_path().string();
    return !parent.empty() && std::filesystem::is_directory(parent, error) &&
           ::access(parent.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

std::string omrCacheDirectoryPath() {
    const std::string userCache = withoutTrailingSlashes(
        QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)).toStdString());
    if (canHoldFolder(userCache)) return userCache + "/" + kCacheFolderName;
    const std::string temp = withoutTrailingSlashes(std::filesystem::temp_directory_path().string());
    return temp + "/" + kCacheFolderName + "-" + std::to_string(::geteuid());
}

std::string omrCacheDirectory() {
    const std::string dir = omrCacheDirectoryPath();
    if (const auto problem = preparePrivateDirectory(dir)) throw SingleImageScanException(*problem);
    return dir;
}

}  // namespace kavrix
