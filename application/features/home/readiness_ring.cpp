/*
 * Paints the ring and repaints it when a property takes a new value. Each setter leaves early for
 * an equal value and otherwise goes through _changed(), which tells QML and schedules the paint.
 */
#include "readiness_ring.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace kavrix {

namespace {
// QPainter measures arcs in sixteenths of a degree, counter-clockwise from three o'clock.
constexpr int kFullCircle = 360 * 16;
constexpr int kTwelveOClock = 90 * 16;
}  // namespace

ReadinessRing::ReadinessRing(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void ReadinessRing::setRatio(double ratio) {
    // Clamped before the comparison, so 1.2 on a full ring changes nothing.
    ratio = std::clamp(ratio, 0.0, 1.0);
    if (ratio == _ratio) return;
    _ratio = ratio;
    _changed();
}

void ReadinessRing::setStrokeWidth(double width) {
    if (width == _strokeWidth) return;
    _strokeWidth = width;
    _changed();
}

void ReadinessRing::setTrackColor(const QColor& color) {
    if (color == _trackColor) return;
    _trackColor = color;
    _changed();
}

void ReadinessRing::setProgressColor(const QColor& color) {
    if (color == _progressColor) return;
    _progressColor = color;
    _changed();
}

void ReadinessRing::_changed() {
    emit changed();
    update();
}

void ReadinessRing::paint(QPainter* painter) {
    // The pen is centred on the outline, so half its width is kept free on each side; a width of 7
    // insets by 3.5.
    const double inset = _strokeWidth / 2;
    const QRectF ring = boundingRect().adjusted(inset, inset, -inset, -inset);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(_trackColor, _strokeWidth, Qt::SolidLine, Qt::RoundCap));
    painter->drawEllipse(ring);
    // A round cap would leave a dot at the top even for an arc of no length.
    if (_ratio <= 0) return;
    painter->setPen(QPen(_progressColor, _strokeWidth, Qt::SolidLine, Qt::RoundCap));
    // A negative span runs clockwise: a ratio of 0.25 gives -1440 sixteenths, 90 degrees, ending
    // at three o'clock.
    painter->drawArc(ring, kTwelveOClock, -static_cast<int>(_ratio * kFullCircle));
}

}  // namespace kavrix
