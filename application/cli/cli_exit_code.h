#pragma once

namespace kavrix {

// The exit status of a headless command, as scripts test it.
enum CliExitCode : int {
    // Every file was read (or the command did what it was asked).
    kExitSuccess = 0,
    // Some file was rejected, or a result could not be written or delivered.
    kExitSomeFailed = 1,
    // The command line was wrong; nothing was read.
    kExitUsage = 2,
};

}  // namespace kavrix
