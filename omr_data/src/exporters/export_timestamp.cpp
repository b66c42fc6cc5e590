/*
 * Formats a moment as local time with milliseconds, adding microseconds only when there are some;
 * finer digits are cut off, not rounded.
 */
#include "exporters/export_timestamp.h"

#include <ctime>
#include <iomanip>
#include <sstream>

namespace kavrix {

namespace {

constexpr int kMicrosecondsPerMillisecond = 1000;
constexpr int kMillisecondDigits = 3;
constexpr int kSubMillisecondDigits = 3;

}  // namespace

std::string formatExportTimestamp(std::chrono::system_clock::time_point moment) {
    using namespace std::chrono;
    // floor keeps the fraction positive for any moment, so the seconds and the fraction agree.
    const auto wholeSeconds = floor<seconds>(moment);
    // Lies from 0 to 999999. For 45007 the text ends in ".045007", for 45000 in ".045".
    const auto micros = duration_cast<microseconds>(moment - wholeSeconds).count();
    const std::time_t seconds = system_clock::to_time_t(wholeSeconds);
    std::tm local{};
    localtime_r(&seconds, &local);

    std::ostringstream text;
    text << std::put_time(&local, "%Y-%m-%dT%H:%M:%S") << '.' << std::setfill('0') << std::setw(kMillisecondDigits)
         << micros / kMicrosecondsPerMillisecond;
    // The zero fill set above still holds, but a width applies to one output only and is set
    // again: 7 becomes "007".
    if (const auto subMillisecond = micros % kMicrosecondsPerMillisecond; subMillisecond != 0)
        text << std::setw(kSubMillisecondDigits) << subMillisecond;
    return text.str();
}

}  // namespace kavrix
