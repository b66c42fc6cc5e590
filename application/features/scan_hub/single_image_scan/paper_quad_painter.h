#pragma once

#include <QColor>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <QRectF>

namespace kavrix {

// Dims the box outside the paper quad and outlines the quad; nothing unless there are exactly
// four points (view coordinates, corner order).
void paintPaperQuad(QPainter& painter, const QRectF& box, const QList<QPointF>& points, const QColor& outline,
                    double outlineWidth);

QList<QPointF> pointsOf(const QVariantList& values);

} // namespace kavrix
