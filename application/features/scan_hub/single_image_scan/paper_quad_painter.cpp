/*
 * Draws the dimmed surroundings and the outline of a paper quad, for the overlay and the loupe
 * alike.
 */
#include "paper_quad_painter.h"

#include <QPainterPath>
#include <QPolygonF>
#include <QVariant>

namespace kavrix {

namespace {

constexpr int kQuadCorners = 4;
// Black at 45 % over everything that is not the paper.
const QColor kOutsideDim = QColor::fromRgbF(0, 0, 0, 0.45f);

} // namespace

void paintPaperQuad(QPainter& painter, const QRectF& box, const QList<QPointF>& points, const QColor& outline,
                    double outlineWidth)
{
    if (points.size() != kQuadCorners)
        return;
    QPainterPath quad;
    quad.addPolygon(QPolygonF(points));
    // addPolygon leaves the path open; without this the edge from the last corner to the first
    // would not be stroked.
    quad.closeSubpath();
    QPainterPath outside;
    outside.addRect(box);
    painter.fillPath(outside.subtracted(quad), kOutsideDim);
    // Keeps drawPath from filling the paper with a brush the caller had set.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(outline, outlineWidth));
    painter.drawPath(quad);
}

QList<QPointF> pointsOf(const QVariantList& values)
{
    QList<QPointF> points;
    for (const QVariant& value : values)
        points << value.toPointF();
    return points;
}

} // namespace kavrix
