#include "corner_loupe.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace kavrix {

namespace {

const QColor kRimColor{0x22, 0xD3, 0xEE};
const QColor kCrossColor{0xF5, 0x9E, 0x0B};
const QColor kShadowColor{0, 0, 0, 138};  // black at 54 %
const QColor kCanvasBackground{0x05, 0x08, 0x0F};
constexpr double kRimWidth = 3;
// The plus sign: 22 points across, bars of the weight of the usual 24-point icon.
constexpr double kCrossSize = 22;
constexpr double kCrossArm = kCrossSize * 7.0 / 24.0;
constexpr double kCrossBar = kCrossSize * 2.0 / 24.0;

}  // namespace

CornerLoupe::CornerLoupe(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void CornerLoupe::_watch(QObject* source, QObject* old) {
    if (old) disconnect(old, nullptr, this, nullptr);
    if (!source) return;
    if (auto* picture = qobject_cast<CornerPicture*>(source))
        connect(picture, &CornerPicture::imageChanged, this, [this] { update(); });
    if (auto* quad = qobject_cast<CornerQuadPainter*>(source))
        connect(quad, &CornerQuadPainter::sceneChanged, this, [this] { update(); });
}

void CornerLoupe::setPicture(CornerPicture* picture) {
    if (picture == _picture) return;
    _watch(picture, _picture);
    _picture = picture;
    emit contentChanged();
    update();
}

void CornerLoupe::setQuad(CornerQuadPainter* quad) {
    if (quad == _quad) return;
    _watch(quad, _quad);
    _quad = quad;
    emit contentChanged();
    update();
}

void CornerLoupe::setFocalPoint(QPointF focus) {
    if (focus == _focus) return;
    _focus = focus;
    emit contentChanged();
    update();
}

void CornerLoupe::setMagnification(double magnification) {
    if (magnification == _magnification) return;
    _magnification = magnification;
    emit contentChanged();
    update();
}

void CornerLoupe::_paintMagnified(QPainter& painter, const QRectF& lens) {
    painter.save();
    QPainterPath circle;
    circle.addEllipse(lens);
    painter.setClipPath(circle);
    painter.fillRect(lens, kCanvasBackground);
    // Canvas point q lands at centre + magnification × (q − focus).
    painter.translate(lens.center());
    painter.scale(_magnification, _magnification);
    painter.translate(-_focus);
    if (_quad && _picture && !_picture->image().isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(_quad->scene().imageRect, _picture->image());
    }
    if (_quad) paintCornerQuad(painter, _quad->scene());
    painter.restore();
}

void CornerLoupe::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF lens = boundingRect().adjusted(kShadowBlur, kShadowBlur, -kShadowBlur, -kShadowBlur);
    const double radius = lens.width() / 2;

    QRadialGradient shadow(lens.center(), radius + kShadowBlur);
    shadow.setColorAt(radius / (radius + kShadowBlur) * 0.9, kShadowColor);
    shadow.setColorAt(1, Qt::transparent);
    painter->setPen(Qt::NoPen);
    painter->setBrush(shadow);
    painter->drawEllipse(lens.center(), radius + kShadowBlur, radius + kShadowBlur);

    _paintMagnified(*painter, lens);

    const double inset = kRimWidth / 2;
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(kRimColor, kRimWidth));
    painter->drawEllipse(lens.adjusted(inset, inset, -inset, -inset));

    painter->setPen(Qt::NoPen);
    painter->setBrush(kCrossColor);
    const QPointF c = lens.center();
    painter->drawRect(QRectF(c.x() - kCrossArm, c.y() - kCrossBar / 2, 2 * kCrossArm, kCrossBar));
    painter->drawRect(QRectF(c.x() - kCrossBar / 2, c.y() - kCrossArm, kCrossBar, 2 * kCrossArm));
}

}  // namespace kavrix
