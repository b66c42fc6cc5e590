/*
 * Draws the paper quad in layers: shade, grid, outline and then handles, so that the handles end
 * up on top. CornerQuadPainter keeps all its properties in one CornerQuadScene, and its setters
 * emit sceneChanged and schedule a repaint only on a real change. The drawing itself is a free
 * function of painter and scene, which lets the loupe run the same code under its magnifying
 * transform. That loupe also listens to sceneChanged to follow the overlay.
 */
#include "corner_quad_painter.h"

#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>

namespace kavrix {

namespace {

constexpr double kGridOpacity = 0.35;
constexpr double kGridWidth = 1;
constexpr double kHandleRadius = 11;
constexpr double kDraggedHandleRadius = 6;
constexpr double kHaloExtra = 6;
constexpr double kHaloOpacity = 0.25;
constexpr double kRingWidth = 3;
constexpr double kDotRadius = 2.5;
constexpr int kGridDivisions = 4;

QPointF lerp(QPointF a, QPointF b, double t) { return a + (b - a) * t; }

// Multiplies the alpha the colour already has: half-transparent at 0.25 becomes 0.125.
QColor withOpacity(QColor color, double opacity) {
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

// Only the image rectangle is dimmed, so the canvas around the image keeps its colour.
void paintShade(QPainter& painter, const CornerQuadScene& scene, const QPolygonF& quad) {
    QPainterPath outside;
    outside.addRect(scene.imageRect);
    QPainterPath inside;
    inside.addPolygon(quad);
    inside.closeSubpath();
    painter.fillPath(outside.subtracted(inside), QColor::fromRgbF(0, 0, 0, static_cast<float>(scene.shadeOpacity)));
}

// Lines between matching points of opposite edges follow the quad's perspective.
void paintGrid(QPainter& painter, const std::vector<QPointF>& p, const QColor& line) {
    painter.setPen(QPen(withOpacity(line, kGridOpacity), kGridWidth));
    // Steps 1 to 3 give t = 0.25, 0.5 and 0.75, three lines each way; the edges themselves are
    // left to the outline. Opposite edges are walked in the same direction (0 to 1 with 3 to 2),
    // otherwise the lines would cross.
    for (int i = 1; i < kGridDivisions; ++i) {
        const double t = static_cast<double>(i) / kGridDivisions;
        painter.drawLine(lerp(p[0], p[1], t), lerp(p[3], p[2], t));
        painter.drawLine(lerp(p[0], p[3], t), lerp(p[1], p[2], t));
    }
}

void paintHandle(QPainter& painter, QPointF centre, double radius, const QColor& color) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(color, kHaloOpacity));
    painter.drawEllipse(centre, radius + kHaloExtra, radius + kHaloExtra);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color, kRingWidth));
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, kDotRadius, kDotRadius);
}

}  // namespace

void paintCornerQuad(QPainter& painter, const CornerQuadScene& scene) {
    if (scene.points.size() != 4) return;
    // The caller's pen, brush and transform must survive, since the loupe passes a painter it has
    // already clipped and scaled.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPolygonF quad(QList<QPointF>(scene.points.begin(), scene.points.end()));
    paintShade(painter, scene, quad);
    const QColor line = scene.valid ? scene.accent : kInvalidQuadColor;
    if (scene.showsGrid) paintGrid(painter, scene.points, line);
    painter.setPen(QPen(line, scene.outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(quad);
    for (int i = 0; scene.showsHandles && i < static_cast<int>(scene.points.size()); ++i) {
        // A dragged handle shrinks from 11 to 6 px, uncovering more of the paper around the
        // corner; a dragIndex of -1 matches none. The selected handle takes the warning colour
        // even when the quad is invalid.
        const double radius = i == scene.dragIndex ? kDraggedHandleRadius : kHandleRadius;
        paintHandle(painter, scene.points[i], radius, i == scene.selectedIndex ? scene.warning : scene.accent);
    }
    painter.restore();
}

CornerQuadPainter::CornerQuadPainter(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

// Stores before emitting, so a slot on sceneChanged reads the new value. An equal value returns
// early, which spares the overlay and the loupe a repaint.
template <typename T>
void CornerQuadPainter::_set(T& field, const T& value) {
    if (field == value) return;
    field = value;
    emit sceneChanged();
    update();
}

// Compares element by element because the list and the scene's vector are different types, which
// _set cannot take.
void CornerQuadPainter::setPoints(const QList<QPointF>& points) {
    if (std::ranges::equal(points, _scene.points)) return;
    _scene.points.assign(points.begin(), points.end());
    emit sceneChanged();
    update();
}

void CornerQuadPainter::setImageRect(const QRectF& rect) { _set(_scene.imageRect, rect); }
void CornerQuadPainter::setSelectedIndex(int index) { _set(_scene.selectedIndex, index); }
void CornerQuadPainter::setDragIndex(int index) { _set(_scene.dragIndex, index); }
void CornerQuadPainter::setValid(bool valid) { _set(_scene.valid, valid); }
void CornerQuadPainter::setAccentColor(const QColor& color) { _set(_scene.accent, color); }
void CornerQuadPainter::setWarningColor(const QColor& color) { _set(_scene.warning, color); }
void CornerQuadPainter::setShadeOpacity(double opacity) { _set(_scene.shadeOpacity, opacity); }
void CornerQuadPainter::setOutlineWidth(double width) { _set(_scene.outlineWidth, width); }
void CornerQuadPainter::setShowsGrid(bool shows) { _set(_scene.showsGrid, shows); }
void CornerQuadPainter::setShowsHandles(bool shows) { _set(_scene.showsHandles, shows); }

void CornerQuadPainter::paint(QPainter* painter) { paintCornerQuad(*painter, _scene); }

}  // namespace kavrix
