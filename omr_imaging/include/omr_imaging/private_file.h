#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>

namespace kavrix::imaging {

// Creates a new file readable by its owner only (0600) and writes the whole of it, flushed. Never
// replaces or follows anything already at `path` (O_EXCL, O_NOFOLLOW): a name taken, by another
// writer or by a planted link, fails with std::errc::file_exists. An empty error means success; on
// failure after creation the partial file is removed.
[[nodiscard]] std::error_code writeNewPrivateFile(const std::filesystem::path& path, std::span<const uint8_t> bytes);

// Writes a private file beside `path` ("<path>.part", created as above) and renames it into place once
// whole: a full disk or a killed writer never leaves a truncated file under a name a caller opens.
[[nodiscard]] std::error_code publishPrivateFile(const std::filesystem::path& path, std::span<const uint8_t> bytes);

}  // namespace kavrix::imaging
