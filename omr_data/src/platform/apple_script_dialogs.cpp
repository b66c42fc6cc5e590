/*
 * Builds one line of AppleScript per dialog and hands it to runDialogProgram, which runs it and
 * turns the printed path or a cancel into the answer. Text that comes from the caller goes through
 * the escaping helper before it is placed between the script's quotes.
 */
#include "platform/apple_script_dialogs.h"

#include "platform/dialog_program.h"

#include <QFileInfo>

namespace kavrix {
namespace {

// An AppleScript string literal escapes only the backslash and the double quote.
QString appleScriptStringContent(QString text) {
    // The backslash goes first: in the other order the backslash just put before a quote would
    // itself be doubled. So `a"b` becomes `a\"b`, and `a\b` becomes `a\\b`.
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return text;
}

}  // namespace

AppleScriptDialogs::AppleScriptDialogs(QString program) : _program(std::move(program)) {}

QString AppleScriptDialogs::imageFileScript() {
    return QStringLiteral(
        "POSIX path of (choose file of type {\"public.image\"} with prompt \"Kavrix - Optik Form Görseli Seçin\")");
}

QString AppleScriptDialogs::folderScript(const QString& startFolder) {
    // A start folder that is empty, gone or not a directory adds no location clause, which leaves
    // the starting place to the dialog.
    const QString location = startFolder.isEmpty() || !QFileInfo(startFolder).isDir()
                                 ? QString()
                                 : QStringLiteral(" default location POSIX file \"") +
                                       appleScriptStringContent(startFolder) + QLatin1Char('"');
    return QStringLiteral("POSIX path of (choose folder with prompt \"Kavrix - Optik Form Klasörü Seçin\"") + location +
           QLatin1Char(')');
}

QString AppleScriptDialogs::savePathScript(const QString& suggestedFileName) {
    return QStringLiteral("POSIX path of (choose file name with prompt \"Kavrix - Dosya Kaydet\" default name \"") +
           appleScriptStringContent(suggestedFileName) + QStringLiteral("\")");
}

QCoro::Task<std::optional<QString>> AppleScriptDialogs::chooseImageFile() {
    return runDialogProgram(_program, {QStringLiteral("-e"), imageFileScript()});
}

QCoro::Task<std::optional<QString>> AppleScriptDialogs::chooseFolder(QString startFolder) {
    return runDialogProgram(_program, {QStringLiteral("-e"), folderScript(startFolder)});
}

QCoro::Task<std::optional<QString>> AppleScriptDialogs::chooseSavePath(QString suggestedFileName) {
    return runDialogProgram(_program, {QStringLiteral("-e"), savePathScript(suggestedFileName)});
}

}  // namespace kavrix
