#pragma once

#include <QString>

namespace kavrix {

// Text taken from outside (a file name, an engine's message) made safe to print: every control
// character is written as a visible escape ("\n", "\t", "\x1b"), so a name can neither drive the
// terminal nor split a table row.
QString terminalSafe(const QString& text);

}  // namespace kavrix
