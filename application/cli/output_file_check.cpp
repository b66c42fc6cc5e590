#include "output_file_check.h"

#include "terminal_text.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace kavrix {

namespace {

bool mayWrite(const QString& path, int mode) { return ::access(QFile::encodeName(path).constData(), mode) == 0; }

}  // namespace

std::optional<QString> outputFileProblem(const QString& path) {
    if (path.trimmed().isEmpty()) return QStringLiteral("dosya adı boş");
    const QFileInfo target(path);
    if (target.isDir()) return QStringLiteral("bu bir klasör, dosya adı verin");
    const QString folder = target.absolutePath();
    if (!QFileInfo(folder).isDir()) return QStringLiteral("klasör bulunamadı: %1").arg(terminalSafe(folder));
    // The export is written beside the target and renamed onto it; a target that may be written
    // in a folder that takes no new file is written in place.
    if (mayWrite(folder, W_OK | X_OK) || (target.isFile() && mayWrite(path, W_OK))) return std::nullopt;
    return QStringLiteral("klasöre yazma izni yok: %1").arg(terminalSafe(folder));
}

}  // namespace kavrix
