/*
 * Times consecutive stages in one record shared by the whole process and writes them out as a JSON
 * object of milliseconds. Each lap runs from the previous one, or from the start.
 */
#include "omr_engine/stage_times.h"

#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

namespace kavrix::engine::stage_times {
namespace {

using Clock = std::chrono::steady_clock;

struct Record {
    Clock::time_point last = Clock::now();
    std::vector<std::pair<std::string, double>> laps;
};

Record& record() {
    static Record r;
    return r;
}

}  // namespace

// The new Record reads the clock, so the first lap counts from here.
void start() { record() = Record{}; }

void lap(std::string_view stage) {
    Record& r = record();
    const Clock::time_point now = Clock::now();
    r.laps.emplace_back(std::string(stage), std::chrono::duration<double, std::milli>(now - r.last).count());
    r.last = now;
}

std::string summary() {
    std::string out = "{";
    for (const auto& [stage, ms] : record().laps) {
        char figure[32];
        std::snprintf(figure, sizeof figure, "%.2f", ms);
        if (out.size() > 1) out += ',';
        out += '"' + stage + "\":" + figure;
    }
    return out + "}";
}

}  // namespace kavrix::engine::stage_times
