/*
 * Encodes text as UTF-8 and writes the bytes to the C streams, flushing after each call so that
 * output does not wait in a buffer when piped.
 */
#include "cli_console.h"

#include <QByteArray>

#include <unistd.h>

namespace kavrix {

namespace {

void writeTo(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

}  // namespace

void writeOut(const QString& text) { writeTo(stdout, text); }

void writeErr(const QString& text) { writeTo(stderr, text); }

bool isTerminal(std::FILE* stream) { return ::isatty(::fileno(stream)) == 1; }

}  // namespace kavrix
