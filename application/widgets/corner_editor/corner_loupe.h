#pragma once

#include "corner_loupe_look.h"
#include "corner_picture.h"
#include "corner_quad_painter.h"

#include <QtQml/qqmlregistration.h>
#include <QPointF>
#include <QPointer>
#include <QQuickPaintedItem>

namespace kavrix {

// The round magnifier over the dragged corner: the picture and the quad overlay around `focalPoint`
// (canvas pixels), magnified, with a rim and a cross at the centre, in the look of the screen it
// serves (`look`; the paper editor's is drawn in `warningColor`). The item is the loupe's box grown
// by `shadowMargin` on every side so the shadow fits.
class CornerLoupe : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(kavrix::CornerPicture* picture READ picture WRITE setPicture NOTIFY contentChanged)
    Q_PROPERTY(kavrix::CornerQuadPainter* quad READ quad WRITE setQuad NOTIFY contentChanged)
    Q_PROPERTY(QPointF focalPoint READ focalPoint WRITE setFocalPoint NOTIFY contentChanged)
    Q_PROPERTY(Look look READ look WRITE setLook NOTIFY contentChanged)
    Q_PROPERTY(QColor warningColor READ warningColor WRITE setWarningColor NOTIFY contentChanged)
    Q_PROPERTY(double magnification READ magnification NOTIFY contentChanged)
    Q_PROPERTY(double shadowMargin READ shadowMargin NOTIFY contentChanged)

public:
    enum class Look { CornerAdjust, PaperEditor };
    Q_ENUM(Look)

    explicit CornerLoupe(QQuickItem* parent = nullptr);

    CornerPicture* picture() const { return _picture; }
    void setPicture(CornerPicture* picture);
    CornerQuadPainter* quad() const { return _quad; }
    void setQuad(CornerQuadPainter* quad);
    QPointF focalPoint() const { return _focus; }
    void setFocalPoint(QPointF focus);
    Look look() const { return _look; }
    void setLook(Look look);
    QColor warningColor() const { return _warning; }
    void setWarningColor(const QColor& color);
    CornerLoupeLook appearance() const;
    double magnification() const { return appearance().magnification; }
    double shadowMargin() const { return appearance().shadowBlurPx; }

    void paint(QPainter* painter) override;

signals:
    void contentChanged();

private:
    void _paintMagnified(QPainter& painter, const QRectF& lens, const CornerLoupeLook& look);
    void _watch(QObject* source, QObject* old);

    QPointer<CornerPicture> _picture;
    QPointer<CornerQuadPainter> _quad;
    QPointF _focus;
    Look _look = Look::CornerAdjust;
    QColor _warning;
};

}  // namespace kavrix
