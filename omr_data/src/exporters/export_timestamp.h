#pragma once

#include <chrono>
#include <string>

namespace kavrix {

// Local date and time as YYYY-MM-DDTHH:MM:SS.mmm, with three more digits of microseconds only when
// the microsecond part is not zero; no time zone designator.
std::string formatExportTimestamp(std::chrono::system_clock::time_point moment);

}  // namespace kavrix
