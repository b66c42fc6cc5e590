#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>

namespace kavrix {

// What a batch learns from one listed file before any engine runs.
struct OpenedScanFile {
    std::int64_t byteCount = 0;
    // The first bytes, for the header check.
    QByteArray header;
    // Set when the file cannot be taken: a status word and the operator's Turkish reason.
    std::optional<std::pair<std::string, std::string>> refusal;
    // Where the engine can read the file: the path itself, or a copy in `copyDir` when the name
    // cannot be handed on as text (its bytes are not UTF-8).
    QString readablePath;
};

// Opens the file by its bytes without blocking (a FIFO or device put in its place during a run
// can never stall it), takes only a regular file and reads its first `headerBytes`. Runs on a
// worker thread, never on the caller's. `copyDir` receives the copy of a file whose name is not
// UTF-8 (created 0600, never over an existing file).
QCoro::Task<OpenedScanFile> openScanFile(QByteArray nativePath, qint64 headerBytes, QString copyDir);

// The name decodes to text and back to the same bytes.
bool isTextName(const QByteArray& nativePath);

}  // namespace kavrix
