/*
 * Declares a painted Qt Quick item whose look is set by four properties. QML reads them straight
 * from the members but writes through the setters, which skip equal values and otherwise announce
 * the change and ask for a repaint.
 */
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QQuickPaintedItem>

namespace kavrix {

// A circular progress ring with round caps: the track, and the progress from the top clockwise.
class ReadinessRing : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double ratio MEMBER _ratio WRITE setRatio NOTIFY changed)
    Q_PROPERTY(double strokeWidth MEMBER _strokeWidth WRITE setStrokeWidth NOTIFY changed)
    Q_PROPERTY(QColor trackColor MEMBER _trackColor WRITE setTrackColor NOTIFY changed)
    Q_PROPERTY(QColor progressColor MEMBER _progressColor WRITE setProgressColor NOTIFY changed)

public:
    explicit ReadinessRing(QQuickItem* parent = nullptr);

    // Values outside 0 to 1 are clamped.
    void setRatio(double ratio);
    void setStrokeWidth(double width);
    void setTrackColor(const QColor& color);
    void setProgressColor(const QColor& color);

    void paint(QPainter* painter) override;

signals:
    // Shared by all four properties, so a binding to one is evaluated again when another changes.
    void changed();

private:
    void _changed();

    double _ratio = 0;
    double _strokeWidth = 7;
    QColor _trackColor;
    QColor _progressColor;
};

}  // namespace kavrix
