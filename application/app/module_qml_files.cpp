/*
 * Walks the module's resource directory on first use and keeps the files found in one table for
 * the whole program; the suffix lookup filters that table.
 */
#include "module_qml_files.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QMap>

namespace kavrix {

namespace {
constexpr auto kModuleResourceRoot = ":/Kavrix/App";
}

const QHash<QString, QUrl>& moduleQmlFiles() {
    static const QHash<QString, QUrl> files = [] {
        QHash<QString, QUrl> found;
        QDirIterator it(QString::fromLatin1(kModuleResourceRoot), {QStringLiteral("*.qml")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // ":/Kavrix/App/x/Home.qml" is stored as "Home" with the URL
            // "qrc:/Kavrix/App/x/Home.qml". Base names must be unique across subfolders, since a
            // later insert replaces an earlier one.
            found.insert(QFileInfo(path).completeBaseName(), QUrl(QStringLiteral("qrc") + path));
        }
        return found;
    }();
    return files;
}

QList<QUrl> moduleQmlFilesEndingWith(const QString& suffix) {
    // QHash has no stable order; the QMap sorts by name.
    QMap<QString, QUrl> sorted;
    for (auto it = moduleQmlFiles().constBegin(); it != moduleQmlFiles().constEnd(); ++it) {
        if (it.key().endsWith(suffix)) sorted.insert(it.key(), it.value());
    }
    return sorted.values();
}

}  // namespace kavrix
