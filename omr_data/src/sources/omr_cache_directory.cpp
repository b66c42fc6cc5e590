#include "sources/omr_cache_directory.h"

#include <filesystem>

namespace kavrix {
namespace {

constexpr const char* kCacheFolderName = "kavrix_omr_cache";

} // namespace

std::string omrCacheDirectory() {
    std::string temp = std::filesystem::temp_directory_path().string();
    while (temp.size() > 1 && temp.back() == '/')
        temp.pop_back();
    return temp + "/" + kCacheFolderName;
}

} // namespace kavrix
