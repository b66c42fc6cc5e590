/*
 * Paints a round, magnified view of one canvas point by replaying the picture and the quad scene
 * through a scaled painter, not by copying pixels from the screen. The setters store a value, emit
 * contentChanged and schedule a repaint, while changes inside the picture or quad arrive through
 * the connections made in _watch. A paint derives its look afresh from the look kind and the
 * warning colour, then layers shadow, magnified content, rim and cross.
 */
#include "corner_loupe.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace kavrix {

namespace {

const QColor kShadowColor{0, 0, 0, 138};  // black at 54 %
const QColor kCanvasBackground{0x05, 0x08, 0x0F};
// The plus sign's arm and bar, as parts of its size: the weight of the usual 24-point icon.
constexpr double kCrossArmPart = 7.0 / 24.0;
constexpr double kCrossBarPart = 2.0 / 24.0;

}  // namespace

CornerLoupe::CornerLoupe(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

// Moves the repaint connection from the old source to the new one. Setters call it before
// overwriting their member, because it needs the old pointer to disconnect; null on either side is
// accepted.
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

void CornerLoupe::setLook(Look look) {
    if (look == _look) return;
    _look = look;
    emit contentChanged();
    update();
}

void CornerLoupe::setWarningColor(const QColor& color) {
    if (color == _warning) return;
    _warning = color;
    emit contentChanged();
    update();
}

CornerLoupeLook CornerLoupe::appearance() const {
    return _look == Look::PaperEditor ? paperEditorLoupeLook(_warning) : cornerAdjustLoupeLook();
}

void CornerLoupe::_paintMagnified(QPainter& painter, const QRectF& lens, const CornerLoupeLook& look) {
    painter.save();
    QPainterPath circle;
    circle.addEllipse(lens);
    // The clip is set in item coordinates, so it has to come before the translate and scale below.
    painter.setClipPath(circle);
    painter.fillRect(lens, kCanvasBackground);
    // Canvas point q lands at centre + magnification × (q − focus).
    painter.translate(lens.center());
    // The painter applies the last call to a point first. With the lens centred on (87, 87),
    // magnification 3 and focus (200, 300), canvas point (210, 300) lands at (117, 87).
    painter.scale(look.magnification, look.magnification);
    painter.translate(-_focus);
    if (_quad && _picture && !_picture->image().isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(_quad->scene().imageRect, _picture->image());
    }
    if (_quad) {
        CornerQuadScene scene = _quad->scene();
        // Changes the local copy only, so the canvas overlay keeps its own width: 2 / 2.5 = 0.8
        // here, which the scale brings back to 2.
        if (look.outlineKeepsViewWidth) scene.outlineWidth /= look.magnification;
        paintCornerQuad(painter, scene);
    }
    painter.restore();
}

void CornerLoupe::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    const CornerLoupeLook look = appearance();
    const double blur = look.shadowBlurPx;
    const QRectF lens = boundingRect().adjusted(blur, blur, -blur, -blur);
    const double radius = lens.width() / 2;

    if (blur > 0) {
        QRadialGradient shadow(lens.center(), radius + blur);
        // Radius 75 and blur 12 keep full strength out to 67.5 px, under the lens, and fade to
        // nothing at 87, the item's edge.
        shadow.setColorAt(radius / (radius + blur) * 0.9, kShadowColor);
        shadow.setColorAt(1, Qt::transparent);
        painter->setPen(Qt::NoPen);
        painter->setBrush(shadow);
        painter->drawEllipse(lens.center(), radius + blur, radius + blur);
    }

    _paintMagnified(*painter, lens, look);

    // The rim lies inside the circle, so the loupe covers exactly its box.
    const double inset = look.rimWidthPx / 2;
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(look.rimColor, look.rimWidthPx));
    painter->drawEllipse(lens.adjusted(inset, inset, -inset, -inset));

    painter->setPen(Qt::NoPen);
    painter->setBrush(look.crossColor);
    const QPointF c = lens.center();
    // Half the plus sign's length: a size of 22 reaches about 6.4 px to either side.
    const double arm = look.crossSizePx * kCrossArmPart;
    const double bar = look.crossSizePx * kCrossBarPart;
    painter->drawRect(QRectF(c.x() - arm, c.y() - bar / 2, 2 * arm, bar));
    painter->drawRect(QRectF(c.x() - bar / 2, c.y() - arm, bar, 2 * arm));
}

}  // namespace kavrix
