#pragma once

#include <QString>

#include <ostream>

// Lets GoogleTest show texts in failure messages instead of raw bytes (found by argument lookup).
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
