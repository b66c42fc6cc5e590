#include "exporters/native_file_saver.h"

#include "exporters/durable_file_write.h"
#include "exporters/file_save_error.h"

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

namespace kavrix {

namespace {

constexpr QChar kExtensionDot = u'.';

// The name the dialog proposes: apostrophes, double quotes and backslashes removed (each would change
// the meaning of the dialog's script text), then "." and the extension without its leading dot.
QString proposedSaveFileName(const QString& suggestedName, const QString& extension) {
    QString name = suggestedName;
    name.remove(u'\'').remove(u'"').remove(u'\\');
    const QString bareExtension = extension.startsWith(kExtensionDot) ? extension.mid(1) : extension;
    return name + kExtensionDot + bareExtension;
}

}  // namespace

NativeFileSaver::NativeFileSaver(INativeDialogs& dialogs) : _dialogs(dialogs) {}

QCoro::Task<std::optional<QString>> NativeFileSaver::saveFile(QByteArray bytes, QString extension,
                                                              QString suggestedName) {
    auto dialog = _dialogs.chooseSavePath(proposedSaveFileName(suggestedName, extension));
    const std::optional<QString> chosen = co_await dialog;
    if (!chosen) co_return std::nullopt;
    const QString path = chosen->trimmed();
    if (path.isEmpty()) co_return std::nullopt;

    // The disk flush may take a moment; the interface thread keeps running meanwhile.
    QFuture<bool> writing = QtConcurrent::run(writeFileDurably, path, bytes);
    const bool written = co_await writing;
    if (!written) throw FileSaveError(QStringLiteral("Dosya kaydedilemedi: %1").arg(path).toStdString());
    co_return path;
}

}  // namespace kavrix
