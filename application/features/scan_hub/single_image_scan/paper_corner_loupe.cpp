/*
 * Paints a round, enlarged view of the picture and its paper quad around one focal point. Each
 * setter goes through _set, which announces the change and schedules a repaint; paint then fetches
 * the picture from _image, which decodes the file on first need and keeps it until the path
 * changes.
 */
#include "paper_corner_loupe.h"

#include "paper_quad_painter.h"

#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

namespace kavrix {

namespace {

// Enough pixels for a sharp 2.5-fold view of a box of about 1000 view pixels, without holding a
// whole camera photo (the fallback shows the picked image itself).
constexpr int kMaxImageSide = 2600;
constexpr double kBorderWidth = 2.0;
const QColor kEmptyBackground = QColor(0xFF070D17);

} // namespace

PaperCornerLoupe::PaperCornerLoupe(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

template <typename T> void PaperCornerLoupe::_set(T& field, const T& value)
{
    // An unchanged value neither signals nor repaints, so a binding that writes the same value
    // again costs nothing.
    if (field == value)
        return;
    field = value;
    emit contentChanged();
    update();
}

void PaperCornerLoupe::setImagePath(const QString& path) { _set(m_imagePath, path); }
void PaperCornerLoupe::setBoxSize(const QSizeF& size) { _set(m_boxSize, size); }
void PaperCornerLoupe::setFocalPoint(const QPointF& focus) { _set(m_focus, focus); }
void PaperCornerLoupe::setPoints(const QVariantList& points) { _set(m_points, points); }
void PaperCornerLoupe::setColor(const QColor& color) { _set(m_color, color); }
void PaperCornerLoupe::setMagnification(double magnification) { _set(m_magnification, magnification); }

const QImage& PaperCornerLoupe::_image()
{
    // The path is noted before reading, so a file that cannot be read is tried once and not again
    // at each repaint.
    if (m_loadedPath != m_imagePath) {
        m_loadedPath = m_imagePath;
        m_image = QImage();
        // No picture yet (the loupe shows before its path is bound): nothing to read.
        if (m_imagePath.isEmpty())
            return m_image;
        QImageReader reader(m_imagePath);
        reader.setAutoTransform(true);
        const QSize size = reader.size();
        // Large pictures are reduced while decoding: 4000 x 3000 becomes 2600 x 1950. If the
        // format tells no size, the picture is read at full size.
        if (size.isValid() && std::max(size.width(), size.height()) > kMaxImageSide)
            reader.setScaledSize(size.scaled(kMaxImageSide, kMaxImageSide, Qt::KeepAspectRatio));
        m_image = reader.read();
    }
    return m_image;
}

void PaperCornerLoupe::paint(QPainter* painter)
{
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // The pen is centred on the circle, so half its width is taken off each side; otherwise the
    // item's edge would cut the ring.
    const QRectF circle(kBorderWidth / 2, kBorderWidth / 2, width() - kBorderWidth, height() - kBorderWidth);
    QPainterPath clip;
    clip.addEllipse(circle);
    painter->save();
    painter->setClipPath(clip);
    painter->fillRect(boundingRect(), kEmptyBackground);
    // Together these steps map a point p to centre + magnification * (p - focus). At 2.5, a point
    // 10 pixels right of the focus lands 25 pixels right of the centre.
    painter->translate(width() / 2, height() / 2);
    painter->scale(m_magnification, m_magnification);
    painter->translate(-m_focus);
    const QRectF box(QPointF(0, 0), m_boxSize);
    const QImage& image = _image();
    if (!image.isNull())
        painter->drawImage(box, image);
    // The scale also widens the pen, so the width is divided first: 2 / 2.5 = 0.8, drawn as 2
    // pixels.
    paintPaperQuad(*painter, box, pointsOf(m_points), m_color, kBorderWidth / m_magnification);
    // Drops the clip and the scale, so that the ring is drawn whole and in item pixels.
    painter->restore();
    painter->setPen(QPen(m_color, kBorderWidth));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(circle);
}

} // namespace kavrix
