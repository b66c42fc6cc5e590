#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace kavrix {

// The corner editor's quad painter: dims the item outside the quad and strokes its outline.
class PaperQuadOverlay : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // The corners in this item's coordinates, in corner order.
    Q_PROPERTY(QVariantList points READ points WRITE setPoints NOTIFY pointsChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit PaperQuadOverlay(QQuickItem* parent = nullptr);

    QVariantList points() const { return m_points; }
    void setPoints(const QVariantList& points);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);

    void paint(QPainter* painter) override;

signals:
    void pointsChanged();
    void colorChanged();

private:
    QVariantList m_points;
    QColor m_color;
};

} // namespace kavrix
