#pragma once

#include <cstdint>
#include <string>

namespace kavrix {

// Wall-clock microseconds since the epoch, later than any number handed out before in this
// process (also from other threads): the unique part of a result id and of a cache file name.
std::int64_t microsSinceEpoch();

// The last segment of a path split at every slash and backslash, without its extension: from the
// last full stop on, unless that full stop is the first character ("scan.final.jpg" gives
// "scan.final", ".hidden" stays whole).
std::string pathStem(const std::string& path);

}  // namespace kavrix
