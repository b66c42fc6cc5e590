#pragma once

#include <optional>

namespace kavrix {

// The commands that run without a window (--version, --help; later scan, read, forms print).
// Gives the exit code when the arguments named such a command, absent for the GUI run.
std::optional<int> runCommandLine(int argc, char* argv[]);

}  // namespace kavrix
