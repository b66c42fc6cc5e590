#pragma once

#include <QString>

namespace kavrix {

// Text taken from outside (a file name, an engine's message) made safe to print: every control
// character is written as a visible escape ("\n", "\t", "\x1b"), so a name can neither drive the
// terminal nor split a table row.
QString terminalSafe(const QString& text);

// How many terminal cells the text takes: a combining mark (the dots of an "Ö" written as "O" and a
// mark, as file names copied from a Mac are) takes none, a wide East Asian character two.
qsizetype terminalWidth(const QString& text);

// The text with blanks after it (left) or before it (right) up to `width` cells.
QString padEnd(const QString& text, qsizetype width);
QString padStart(const QString& text, qsizetype width);

}  // namespace kavrix
