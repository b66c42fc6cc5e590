#pragma once

#include <QQuickImageProvider>
#include <QString>

class QQmlEngine;

namespace kavrix {

// Sheet pictures for QML images (image://sheetfile/<percent-encoded path>), decoded with our own
// codecs like the readers decode them: the EXIF orientation of phone photos applied, WebP and
// TIFF scans included (Qt's image plug-ins do neither). Decoded away from the interface thread.
class SheetImageProvider final : public QQuickImageProvider {
public:
    static constexpr auto kName = "sheetfile";

    SheetImageProvider();

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    // Adds the provider to the engine (once) and makes LocalFile.imageUrl use it.
    static void install(QQmlEngine& engine);
};

}  // namespace kavrix
