#pragma once

#include "entities/omr_sheet_result.h"

#include <chrono>
#include <set>
#include <string>

namespace kavrix {

// Images stay in the cache a week after they were written: long enough for any review, short
// enough that a season of exams does not fill the disk.
inline constexpr std::chrono::hours kCacheImageRetention{24 * 7};

// Removes the files of `dir` (its own entries only, never below it, never through a link) last
// written before `now - retention`, except those named in `keptPaths` (the images kept results
// refer to). Returns how many were removed; a folder that cannot be read removes nothing.
int removeStaleCacheImages(const std::string& dir, const std::set<std::string>& keptPaths,
                           std::chrono::system_clock::time_point now,
                           std::chrono::hours retention = kCacheImageRetention);

// Every image file the results refer to (source, flat and overlay).
std::set<std::string> imagePathsOf(const SheetResultList& results);

// The same on the image cache, on a background worker; the caller does not wait. A cache that is
// not safely this user's own (see omrCacheDirectory) is left alone.
void startCacheRetentionSweep(std::set<std::string> keptPaths);

}  // namespace kavrix
