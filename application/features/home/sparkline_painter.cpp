/*
 * Scales a list of numbers to the item's area and draws it as one line. The setters store a new
 * value, notify QML and schedule a repaint; paint() gets its points from layout(), which is static
 * and needs no item.
 */
#include "sparkline_painter.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace kavrix {

SparklinePainter::SparklinePainter(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void SparklinePainter::setPoints(const QList<double>& points) {
    if (points == _values) return;
    _values = points;
    emit pointsChanged();
    update();
}

void SparklinePainter::setColor(const QColor& color) {
    if (color == _color) return;
    _color = color;
    emit colorChanged();
    update();
}

// Values 2, 4, 3 in an area of 100 by 20 become (0, 20), (50, 0) and (100, 10).
QList<QPointF> SparklinePainter::layout(const QList<double>& values, const QSizeF& size) {
    if (values.size() < 2) return {};
    const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    // Equal values would divide by zero; a range of 1 puts them all on the bottom edge.
    const double range = *highest == *lowest ? 1.0 : *highest - *lowest;
    QList<QPointF> placed;
    // Kept as a double, and at least 1 because shorter lists have already returned.
    const double last = values.size() - 1;
    for (int i = 0; i < values.size(); ++i) {
        placed.append({size.width() * i / last, size.height() - (values[i] - *lowest) / range * size.height()});
    }
    return placed;
}

void SparklinePainter::paint(QPainter* painter) {
    const QList<QPointF> line = layout(_values, size());
    if (line.isEmpty()) return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(_color, kStrokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawPolyline(line.constData(), static_cast<int>(line.size()));
}

}  // namespace kavrix
