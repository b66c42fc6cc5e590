#pragma once

// Runs the built engine executable as the application does: separate arguments, no shell.

#include <nlohmann/json.hpp>

#include <filesystem>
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
// A folder of this test process alone: ctest runs every test case as its own process, in parallel.
std::filesystem::path processTempDir(const std::string& name);

}  // namespace kavrix::engine::testing
