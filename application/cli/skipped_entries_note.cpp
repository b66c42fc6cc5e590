/*
 * Sorts the direct entries of a folder into links, subfolders and types that are not read, then
 * writes one line for each kind that occurred. Supported files are passed over, since the note is
 * about what gets no row. Names and extensions are escaped on their way into the text.
 */
#include "skipped_entries_note.h"

#include "sources/scan_file_types.h"
#include "terminal_text.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <map>

namespace kavrix {

namespace {

constexpr qsizetype kNamesShown = 5;

// "a, b, c, … (12)": a few names to find them by, and how many there are.
QString namesText(const QStringList& names) {
    QStringList shown;
    for (const QString& name : names.mid(0, kNamesShown)) shown.append(terminalSafe(name));
    QString text = shown.join(QStringLiteral(", "));
    // The number is the total, not the remainder: seven names print five and then "… (7)".
    if (names.size() > kNamesShown) text += QStringLiteral(", … (%1)").arg(names.size());
    return text;
}

// Lower case puts .HEIC and .heic under one count. Only the part after the last dot is used, so
// "a.tar.gz" counts as ".gz".
QString extensionOf(const QFileInfo& entry) {
    const QString suffix = entry.suffix().toLower();
    return suffix.isEmpty() ? QStringLiteral("uzantısız") : QLatin1Char('.') + terminalSafe(suffix);
}

}  // namespace

QString skippedEntriesNote(const QString& folder) {
    QStringList links;
    QStringList folders;
    // Sorted by extension, so the same folder gives the same text: three .heic and one .txt become
    // ".heic ×3, .txt ×1".
    std::map<QString, int> otherTypes;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QFileInfo& entry : entries) {
        // The link test must come first, because isDir and isFile follow a link to its target.
        // Otherwise a link to a folder would be listed as a subfolder, and a link to a supported
        // file would go unmentioned.
        if (entry.isSymLink()) {
            links.append(entry.fileName());
        } else if (entry.isDir()) {
            folders.append(entry.fileName());
        } else if (!entry.isFile() || !isSupportedScanFile(entry.fileName())) {
            ++otherTypes[extensionOf(entry)];
        }
    }
    QString note;
    if (!otherTypes.empty()) {
        QStringList counts;
        for (const auto& [extension, count] : otherTypes)
            counts.append(QStringLiteral("%1 ×%2").arg(extension).arg(count));
        note += QStringLiteral("Okunmadı (desteklenmeyen tür): %1\n").arg(counts.join(QStringLiteral(", ")));
    }
    if (!links.isEmpty()) note += QStringLiteral("Okunmadı (sembolik bağlantı, izlenmez): %1\n").arg(namesText(links));
    if (!folders.isEmpty())
        note += QStringLiteral("Okunmadı (alt klasör, içine bakılmaz): %1\n").arg(namesText(folders));
    return note;
}

}  // namespace kavrix
