#pragma once

namespace kavrix {

// The GUI run of the application: the main window, or `--screenshots DIR`. Returns the exit code.
int runApp(int argc, char* argv[]);

}  // namespace kavrix
