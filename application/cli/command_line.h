#pragma once

#include <optional>

namespace kavrix {

// The commands that run without a window: scan, read, forms print, layout learn, --version and --help; a word
// that names no command is a usage error. Gives the exit code when the arguments named such a
// command, absent for the GUI run (no arguments, or --screenshots).
std::optional<int> runCommandLine(int argc, char* argv[]);

}  // namespace kavrix
