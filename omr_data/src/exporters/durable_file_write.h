#pragma once

#include <QByteArray>
#include <QString>

namespace kavrix {

// The companion file an export is written to before it is renamed onto `path`: hidden, beside the
// target, one fixed name per target, so a copy left by a killed export is replaced by the next.
QString exportPartFilePath(const QString& path);

// Writes the whole file or leaves the old one as it was: the bytes go to the companion file, are
// forced to disk and renamed onto `path`. A failed write removes the companion file. Where the
// folder does not allow a new file but the target itself is writable, the target is written in place.
bool writeFileDurably(const QString& path, const QByteArray& bytes);

}  // namespace kavrix
