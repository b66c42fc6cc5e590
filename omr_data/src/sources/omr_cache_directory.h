#pragma once

#include <string>

namespace kavrix {

// Where every preview, flat and overlay image goes (UTF-8): a folder of this user's own, since the
// images carry names and identity numbers. The user's cache folder ($XDG_CACHE_HOME or ~/.cache,
// ~/Library/Caches on macOS) joined with "kavrix_omr_cache"; when this user cannot write there (no
// home), the temporary folder joined with "kavrix_omr_cache-<uid>". Looks, creates nothing.
std::string omrCacheDirectoryPath();

// The same folder ready for use: created 0700 when missing. Throws SingleImageScanException with
// the reason in Turkish when it cannot be used safely: another user's folder, a symbolic link, a
// plain file, a folder others may write into.
std::string omrCacheDirectory();

}  // namespace kavrix
