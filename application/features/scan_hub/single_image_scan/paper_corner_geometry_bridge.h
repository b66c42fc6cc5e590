#pragma once

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace kavrix {

// The corner editor's layout rules for its QML view.
class PaperCornerGeometry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double handleSize READ handleSize CONSTANT)
    Q_PROPERTY(double loupeSize READ loupeSize CONSTANT)
    Q_PROPERTY(double loupeMagnification READ loupeMagnification CONSTANT)

public:
    using QObject::QObject;

    double handleSize() const;
    double loupeSize() const;
    double loupeMagnification() const;

    // The box of the preview inside the available space; an unusable ratio falls back to the
    // image's own (imageWidth / imageHeight), then to a portrait sheet.
    Q_INVOKABLE static QRectF fittedBox(double availableWidth, double availableHeight, double aspectRatio,
                                        double imageWidth, double imageHeight);
    // `corners` are normalised QPointF values; the answer is the new list.
    Q_INVOKABLE static QVariantList draggedCorners(const QVariantList& corners, int index, double dx, double dy,
                                                   double boxWidth, double boxHeight);
    Q_INVOKABLE static QPointF loupeTopLeft(double cornerX, double cornerY, double boxWidth);
};

} // namespace kavrix
