#pragma once

#include <QString>

#include <cstdio>

namespace kavrix {

// The console of the headless commands: UTF-8 text on standard output and standard error,
// whatever the locale says, so Turkish letters reach pipes and files as written.
void writeOut(const QString& text);
void writeErr(const QString& text);

// True when the stream is a terminal (a progress bar may redraw its line there).
bool isTerminal(std::FILE* stream);

}  // namespace kavrix
