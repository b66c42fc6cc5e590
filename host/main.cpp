/*
 * Tries the command line first; the app starts only when that yields no exit code.
 */
#include "command_line.h"
#include "kavrix_main.h"

int main(int argc, char* argv[]) {
    if (const auto exitCode = kavrix::runCommandLine(argc, argv)) return *exitCode;
    return kavrix::runApp(argc, argv);
}
