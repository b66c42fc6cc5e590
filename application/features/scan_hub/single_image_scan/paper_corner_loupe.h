/*
 * Declares the loupe item that QML places over the editor. The box size, focal point and quad must
 * share one coordinate system, the box's view pixels, because paint applies a single
 * transformation to them all. The properties can be set in whatever order, as each one only stores
 * its value and asks for a repaint.
 */
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QSizeF>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace kavrix {

// The round magnifier over a dragged corner: the preview and its quad around `focus`, enlarged.
class PaperCornerLoupe : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString imagePath READ imagePath WRITE setImagePath NOTIFY contentChanged)
    // The editor's box and the magnified point in it, in view pixels.
    Q_PROPERTY(QSizeF boxSize READ boxSize WRITE setBoxSize NOTIFY contentChanged)
    Q_PROPERTY(QPointF focalPoint READ focalPoint WRITE setFocalPoint NOTIFY contentChanged)
    // The quad in box coordinates.
    Q_PROPERTY(QVariantList points READ points WRITE setPoints NOTIFY contentChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY contentChanged)
    Q_PROPERTY(double magnification READ magnification WRITE setMagnification NOTIFY contentChanged)

public:
    explicit PaperCornerLoupe(QQuickItem* parent = nullptr);

    QString imagePath() const { return m_imagePath; }
    void setImagePath(const QString& path);
    QSizeF boxSize() const { return m_boxSize; }
    void setBoxSize(const QSizeF& size);
    QPointF focalPoint() const { return m_focus; }
    void setFocalPoint(const QPointF& focus);
    QVariantList points() const { return m_points; }
    void setPoints(const QVariantList& points);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    double magnification() const { return m_magnification; }
    void setMagnification(double magnification);

    void paint(QPainter* painter) override;

signals:
    // One signal serves all the properties, so a change of one makes the bindings of the others
    // evaluate again too.
    void contentChanged();

private:
    template <typename T> void _set(T& field, const T& value);
    // Returns a reference to the kept picture, which is null when the path is empty or the file
    // cannot be read.
    const QImage& _image();

    QString m_imagePath;
    // The path m_image was read for; a difference from m_imagePath is what triggers a new read.
    QString m_loadedPath;
    QImage m_image;
    QSizeF m_boxSize;
    QPointF m_focus;
    QVariantList m_points;
    QColor m_color;
    double m_magnification = 1.0;
};

} // namespace kavrix
