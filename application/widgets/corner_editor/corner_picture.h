#pragma once

#include <QtQml/qqmlregistration.h>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include <qcoro/qcorotask.h>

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

// The decoded picture shared by a corner editor's views and its loupe. The corner adjust model
// hands it the image it decoded itself; in QML, `source` names a file that is decoded on a
// worker (an answer for a path that was replaced meanwhile is dropped), or right away when
// `asynchronous` is false, so that a picture of the interface never shows a half-loaded loupe.
class CornerPicture : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(bool asynchronous READ asynchronous WRITE setAsynchronous NOTIFY asynchronousChanged)

public:
    using QObject::QObject;

    const QImage& image() const { return _image; }
    void setImage(QImage image);
    QString source() const { return _source; }
    void setSource(const QString& path);
    bool asynchronous() const { return _asynchronous; }
    void setAsynchronous(bool asynchronous);

signals:
    void imageChanged();
    void sourceChanged();
    void asynchronousChanged();

private:
    QCoro::Task<> _decode(QString path);
    void _decodeNow();

    QImage _image;
    QString _source;
    bool _asynchronous = true;
};

}  // namespace kavrix
