#pragma once

#include "corner_picture.h"
#include "corner_quad_painter.h"

#include <QtQml/qqmlregistration.h>
#include <QPointF>
#include <QPointer>
#include <QQuickPaintedItem>

namespace kavrix {

// The round magnifier over the dragged corner: the picture and the quad overlay around `focalPoint`
// (canvas pixels), three times larger, with a cyan rim, a shadow and an amber cross at the centre.
// The item is the loupe's box grown by `shadowMargin` on every side so the shadow fits.
class CornerLoupe : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(kavrix::CornerPicture* picture READ picture WRITE setPicture NOTIFY contentChanged)
    Q_PROPERTY(kavrix::CornerQuadPainter* quad READ quad WRITE setQuad NOTIFY contentChanged)
    Q_PROPERTY(QPointF focalPoint READ focalPoint WRITE setFocalPoint NOTIFY contentChanged)
    Q_PROPERTY(double magnification READ magnification WRITE setMagnification NOTIFY contentChanged)
    Q_PROPERTY(double shadowMargin READ shadowMargin CONSTANT)

public:
    static constexpr double kShadowBlur = 12;

    explicit CornerLoupe(QQuickItem* parent = nullptr);

    CornerPicture* picture() const { return _picture; }
    void setPicture(CornerPicture* picture);
    CornerQuadPainter* quad() const { return _quad; }
    void setQuad(CornerQuadPainter* quad);
    QPointF focalPoint() const { return _focus; }
    void setFocalPoint(QPointF focus);
    double magnification() const { return _magnification; }
    void setMagnification(double magnification);
    double shadowMargin() const { return kShadowBlur; }

    void paint(QPainter* painter) override;

signals:
    void contentChanged();

private:
    void _paintMagnified(QPainter& painter, const QRectF& lens);
    void _watch(QObject* source, QObject* old);

    QPointer<CornerPicture> _picture;
    QPointer<CornerQuadPainter> _quad;
    QPointF _focus;
    double _magnification = 3;
};

}  // namespace kavrix
