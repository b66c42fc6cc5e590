/*
 * Turns each dialog into a zenity argument list and leaves running it and reading the answer to
 * runDialogProgram. Each option is an argument of its own with no shell in between, so spaces and
 * quotes in a path need no escaping.
 */
#include "platform/zenity_dialogs.h"

#include "platform/dialog_program.h"

#include <QDir>
#include <QFileInfo>

namespace kavrix {
namespace {

// GTK matches patterns case-sensitively, and scans often come as IMG_0001.JPG.
const QString kImageFilter = QStringLiteral(
    "--file-filter=Görseller | *.jpg *.jpeg *.png *.webp *.tif *.tiff *.JPG *.JPEG *.PNG *.WEBP *.TIF *.TIFF");
// Offered second, so that a file with another ending can still be picked.
const QString kAllFilesFilter = QStringLiteral("--file-filter=Tüm dosyalar | *");

}  // namespace

ZenityDialogs::ZenityDialogs(QString program) : _program(std::move(program)) {}

QCoro::Task<std::optional<QString>> ZenityDialogs::chooseImageFile() {
    return runDialogProgram(
        _program, {QStringLiteral("--file-selection"), QStringLiteral("--title=Kavrix - Optik Form Görseli Seçin"),
                   kImageFilter, kAllFilesFilter});
}

QCoro::Task<std::optional<QString>> ZenityDialogs::chooseFolder(QString startFolder) {
    QStringList arguments{QStringLiteral("--file-selection"), QStringLiteral("--directory"),
                          QStringLiteral("--title=Kavrix - Optik Form Klasörü Seçin")};
    // The trailing separator makes zenity open the folder itself rather than select it in its parent.
    if (!startFolder.isEmpty() && QFileInfo(startFolder).isDir())
        arguments << QStringLiteral("--filename=") + QDir(startFolder).absolutePath() + QLatin1Char('/');
    // For the existing folder `/srv/scans` the last argument is `--filename=/srv/scans/`; for an
    // empty or missing one there is no such argument, and zenity decides where to open.
    return runDialogProgram(_program, arguments);
}

QCoro::Task<std::optional<QString>> ZenityDialogs::chooseSavePath(QString suggestedFileName) {
    return runDialogProgram(
        _program, {QStringLiteral("--file-selection"), QStringLiteral("--save"), QStringLiteral("--confirm-overwrite"),
                   QStringLiteral("--title=Kavrix - Dosya Kaydet"), QStringLiteral("--filename=") + suggestedFileName});
}

}  // namespace kavrix
