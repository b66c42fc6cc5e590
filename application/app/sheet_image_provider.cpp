/*
 * Answers QML image requests by decoding the picture at the path in the request id and fitting it
 * to any size QML asks for.
 */
#include "sheet_image_provider.h"

#include <QQmlEngine>
#include <QUrl>

#include "corner_picture.h"
#include "local_file.h"

namespace kavrix {

SheetImageProvider::SheetImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image, QQuickImageProvider::ForceAsynchronousImageLoading) {}

QImage SheetImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    const QString path = QUrl::fromPercentEncoding(id.toLatin1());
    const std::optional<DecodedCornerPicture> decoded = decodeCornerPicture(path);
    // A null image makes QML report the picture as failed to load.
    if (!decoded) return {};
    QImage image = decoded->display;
    // A 2000x1000 picture asked for at 400x400 becomes 400x200; a request with a zero or negative
    // side gets full size.
    if (requestedSize.isValid() && !requestedSize.isEmpty()) {
        image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    if (size) *size = image.size();
    return image;
}

void SheetImageProvider::install(QQmlEngine& engine) {
    const QString name = QString::fromLatin1(kName);
    // The engine takes ownership of the provider, so nothing deletes it here.
    if (!engine.imageProvider(name)) engine.addImageProvider(name, new SheetImageProvider);
    LocalFile::setDecodingProvider(name);
}

}  // namespace kavrix
