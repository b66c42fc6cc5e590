/*
 * Reads and writes whole files through C stdio, reporting failures as error codes taken from
 * errno. Each function clears errno first so that an older failure is not reported as its own.
 */
#include "omr_imaging/file_bytes.h"

#include <cerrno>
#include <cstdio>
#include <memory>

namespace kavrix::imaging {
namespace {

// The result of fclose is dropped here, which suits reading; writeFileBytes closes by hand because
// it needs that result.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

constexpr size_t kReadChunkBytes = size_t{1} << 20;

// A stdio call may fail without setting errno; EIO then stands in, since a zero code would look
// like success.
std::error_code lastError() { return {errno != 0 ? errno : EIO, std::generic_category()}; }

}  // namespace

FileBytes readFileBytes(const std::filesystem::path& path) {
    errno = 0;
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) return {{}, lastError()};
    FileBytes result;
    // One allocation for a regular file; other files grow chunk by chunk.
    std::error_code sizeError;
    // The size is only a hint for reserve. The loop below reads until fread returns 0, so a file
    // without a known size is still read whole.
    if (const auto size = std::filesystem::file_size(path, sizeError); !sizeError)
        result.bytes.reserve(static_cast<size_t>(size));
    std::vector<uint8_t> chunk(kReadChunkBytes);
    size_t count = 0;
    while ((count = std::fread(chunk.data(), 1, chunk.size(), file.get())) > 0)
        result.bytes.insert(result.bytes.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(count));
    // fread returns 0 both at the end and on an error; ferror tells them apart, and a partly read
    // file is discarded.
    if (std::ferror(file.get())) return {{}, lastError()};
    return result;
}

std::error_code writeFileBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    errno = 0;
    // Opening with "wb" empties an existing file at once, so its old content is gone even if a
    // later step fails.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return lastError();
    // An empty span may hold a null pointer, which fwrite must not be given.
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool flushed = std::fflush(file) == 0;
    std::error_code error = written && flushed ? std::error_code{} : lastError();
    // Closing can report a late write error, so it counts as a failure too, but it does not
    // replace an earlier one.
    if (std::fclose(file) != 0 && !error) error = lastError();
    return error;
}

}  // namespace kavrix::imaging
