#include "corner_picture.h"

#include "omr_imaging/file_bytes.h"
#include "omr_imaging/image_decoder.h"
#include "omr_imaging/image_probe.h"

#include <QFile>
#include <QFuture>
#include <QPointer>
#include <QtConcurrent/QtConcurrent>

#include <qcoro/qcorofuture.h>

#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace kavrix {

namespace {

// Enough for a canvas of a large window magnified three times in the loupe, small enough that a
// 12-megapixel photo does not stay in memory at full size.
constexpr int kDisplayMaxSide = 3072;
// JPEG photos decode at a reduced DCT scale whose shorter side stays at least this long.
constexpr int kDisplayMinShortSide = 2048;

QImage toQImage(const cv::Mat& image) {
    const QImage::Format format = image.channels() == 1 ? QImage::Format_Grayscale8 : QImage::Format_BGR888;
    const QImage view(image.data, image.cols, image.rows, static_cast<qsizetype>(image.step), format);
    return view.convertToFormat(QImage::Format_RGB32);
}

cv::Mat shrunkForDisplay(const cv::Mat& image) {
    const int longSide = std::max(image.cols, image.rows);
    if (longSide <= kDisplayMaxSide) return image;
    const double scale = static_cast<double>(kDisplayMaxSide) / longSide;
    cv::Mat smaller;
    cv::resize(image, smaller, cv::Size(), scale, scale, cv::INTER_AREA);
    return smaller;
}

}  // namespace

std::optional<DecodedCornerPicture> decodeCornerPicture(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    const imaging::FileBytes file = imaging::readFileBytes(QFile::encodeName(path).toStdString());
    if (!file.ok()) return std::nullopt;
    const imaging::DecodeResult decoded = imaging::decode(file.bytes, {.minShortSide = kDisplayMinShortSide});
    if (!decoded.ok() || decoded.image.empty()) return std::nullopt;
    const auto probed = imaging::probeSize(file.bytes);
    const QSize fullSize =
        probed ? QSize(probed->width, probed->height) : QSize(decoded.image.cols, decoded.image.rows);
    return DecodedCornerPicture{fullSize, toQImage(shrunkForDisplay(decoded.image))};
}

void CornerPicture::setImage(QImage image) {
    _image = std::move(image);
    emit imageChanged();
}

void CornerPicture::setSource(const QString& path) {
    if (path == _source) return;
    _source = path;
    emit sourceChanged();
    setImage({});
    if (!_asynchronous) {
        _decodeNow();
        return;
    }
    QCoro::Task<> decoding = _decode(path);
    Q_UNUSED(decoding);
}

void CornerPicture::setAsynchronous(bool asynchronous) {
    if (asynchronous == _asynchronous) return;
    _asynchronous = asynchronous;
    emit asynchronousChanged();
    // QML may bind the source first: a decode already running on a worker is overtaken here.
    if (!_asynchronous && _image.isNull()) _decodeNow();
}

void CornerPicture::_decodeNow() {
    if (const std::optional<DecodedCornerPicture> decoded = decodeCornerPicture(_source)) setImage(decoded->display);
}

QCoro::Task<> CornerPicture::_decode(QString path) {
    if (path.isEmpty()) co_return;
    QPointer<CornerPicture> self(this);
    QFuture<std::optional<DecodedCornerPicture>> decoding =
        QtConcurrent::run([path] { return decodeCornerPicture(path); });
    const std::optional<DecodedCornerPicture> decoded = co_await decoding;
    if (!self || self->_source != path || !decoded) co_return;
    self->setImage(decoded->display);
}

}  // namespace kavrix
