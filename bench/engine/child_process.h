#pragma once

#include <string>
#include <vector>

namespace kavrix::bench {

// One child run: its output, wall time, processor time (user and system) and peak resident size
// (from wait4's rusage). On a busy machine the processor time still tells what the run costs.
struct ChildRun {
    int exitCode = -1;
    std::string out;
    double wallMs = 0.0;
    double cpuMs = 0.0;
    long maxRssKb = 0;
};

// Standard error goes to `errorPath` (discarded when empty).
ChildRun runChild(const std::string& program, const std::vector<std::string>& args, const std::string& errorPath = {});

}  // namespace kavrix::bench
