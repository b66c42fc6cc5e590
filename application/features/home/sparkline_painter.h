#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QList>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QSizeF>

namespace kavrix {

// The small trend line of a key-figure card: the points joined by one open polyline, the smallest
// value on the bottom edge and the largest on the top edge.
class SparklinePainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<double> points READ points WRITE setPoints NOTIFY pointsChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    static constexpr double kStrokeWidth = 2;

    explicit SparklinePainter(QQuickItem* parent = nullptr);

    QList<double> points() const { return _values; }
    // Repaints only for a different list of points or a different colour.
    void setPoints(const QList<double>& points);
    QColor color() const { return _color; }
    void setColor(const QColor& color);

    // Where each value lies in an area of `size`; empty with fewer than two values.
    static QList<QPointF> layout(const QList<double>& values, const QSizeF& size);

    void paint(QPainter* painter) override;

signals:
    void pointsChanged();
    void colorChanged();

private:
    QList<double> _values;
    QColor _color;
};

}  // namespace kavrix
