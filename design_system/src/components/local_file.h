#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QUrl>

namespace kavrix {

// File paths for QML images: a path with "#" or "?" must not turn into a URL fragment or query.
class LocalFile : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // An empty path gives an empty URL (the image shows nothing rather than the current folder).
    Q_INVOKABLE static QUrl url(const QString& path) { return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path); }

    // The URL a sheet picture is drawn from: through the image provider the application installed
    // (it decodes like the readers: EXIF orientation, WebP and TIFF), else the file itself.
    Q_INVOKABLE static QUrl imageUrl(const QString& path) {
        if (path.isEmpty() || decodingProvider().isEmpty()) return url(path);
        return QUrl(QStringLiteral("image://%1/%2")
                        .arg(decodingProvider(), QString::fromLatin1(QUrl::toPercentEncoding(path))));
    }
    static void setDecodingProvider(const QString& name) { decodingProvider() = name; }

private:
    static QString& decodingProvider() {
        static QString name;
        return name;
    }
};

}  // namespace kavrix
