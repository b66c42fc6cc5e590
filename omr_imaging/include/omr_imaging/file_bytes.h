#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>
#include <vector>

namespace kavrix::imaging {

struct FileBytes {
    std::vector<uint8_t> bytes;
    std::error_code error;

    bool ok() const { return !error; }
};

// The whole file; on failure the error says why (errno of the failing call).
FileBytes readFileBytes(const std::filesystem::path& path);

// Writes the whole file (replacing it) and flushes it; an empty error code means success.
[[nodiscard]] std::error_code writeFileBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes);

}  // namespace kavrix::imaging
