#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kavrix {

// The source image of the corner screen as decoded once: its full upright size in pixels (the
// unit of keyboard steps and coordinates) and a copy small enough to paint and magnify.
struct DecodedCornerPicture {
  QSize fullSize;
  QImage display;
};

// Reads and decodes the file with our own codecs (WebP and TIFF scans included, the format taken
// from the content, EXIF orientation applied); absent when it cannot be read or decoded.
// Blocking: run it on a worker.
std::optional<DecodedCornerPicture> decodeCornerPicture(const QString& path);

// The decoded picture shared by the canvas and the loupe.
class CornerPicture : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Owned by the corner adjust model")

 public:
  using QObject::QObject;

  const QImage& image() const { return _image; }
  void setImage(QImage image);

 signals:
  void imageChanged();

 private:
  QImage _image;
};

}  // namespace kavrix
