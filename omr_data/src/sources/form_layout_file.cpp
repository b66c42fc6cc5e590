/*
 * Stores a layout's JSON under a name built from the first 24 hex digits of its SHA-256 hash, so
 * equal text leads to the same path.
 */
#include "sources/form_layout_file.h"

#include "sources/single_image_scan_exception.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace kavrix {

QString writeFormLayoutFile(const std::string& layoutJson, const QString& dir) {
    const QByteArray content = QByteArray::fromStdString(layoutJson);
    const QString name =
        QStringLiteral("form_layout_%1.json")
            .arg(QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex().left(24)));
    const QString path = QDir(dir).filePath(name);
    QFile existing(path);
    // The bytes are compared too, not just the name, so a file that was cut short or altered is
    // written again instead of reused.
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == content) {
        return path;
    }
    existing.close();
    // Written aside and renamed into place: a run starting meanwhile never sees half a layout.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        throw SingleImageScanException("Form düzeni dosyası yazılamadı: " + file.errorString().toStdString());
    }
    return path;
}

}  // namespace kavrix
