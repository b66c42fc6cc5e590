#pragma once

#include <string>
#include <string_view>

namespace kavrix::engine {

// Wall time of each stage of one run, for the benchmarks: `lap` closes the stage that ran since
// the previous lap (or since `start`). Called from the run's own thread only.
namespace stage_times {

void start();
void lap(std::string_view stage);
// {"decode":12.3,...} in milliseconds, in the order the stages ran.
std::string summary();

}  // namespace stage_times

}  // namespace kavrix::engine
