#pragma once

// Runs the built engine executable as the application does: separate arguments, no shell.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace kavrix::engine::testing {

struct ProcessRun {
    int exitCode = -1;
    std::string out;
    std::string err;

    // The last non-empty line of standard output, decoded (null when there is none or it is not JSON).
    nlohmann::json answer() const;
    std::string lastErrorLine() const;
};

ProcessRun runProcess(const std::string& program, const std::vector<std::string>& args);

std::string enginePath();

}  // namespace kavrix::engine::testing
