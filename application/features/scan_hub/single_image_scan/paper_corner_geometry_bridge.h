#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>

namespace kavrix {

// The paper corner editor's layout rules for its QML view: CornerGeometry, the corner adjust
// screen's geometry, with the editor's preview box and handle size.
class PaperCornerGeometry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double handleSize READ handleSize CONSTANT)

public:
    // Touch area of one corner handle, centred on the corner (view pixels).
    static constexpr double kHandleSize = 48.0;

    using QObject::QObject;

    double handleSize() const { return kHandleSize; }

    // The box of the preview inside the available space; an unusable ratio falls back to the
    // image's own (imageWidth / imageHeight), then to a portrait sheet.
    Q_INVOKABLE static QRectF fittedBox(double availableWidth, double availableHeight, double aspectRatio,
                                        double imageWidth, double imageHeight);
    // `corners` are normalised, in corner order; the answer is the new list.
    Q_INVOKABLE static QList<QPointF> draggedCorners(const QList<QPointF>& corners, int index, double dx, double dy,
                                                     double boxWidth, double boxHeight);
    // The loupe's box for a corner at (cornerX, cornerY) in a box `boxWidth` wide.
    Q_INVOKABLE static QRectF loupeRect(double cornerX, double cornerY, double boxWidth);
};

}  // namespace kavrix
