#include "paper_corner_geometry_bridge.h"

#include "corner_geometry.h"

namespace kavrix {

QRectF PaperCornerGeometry::fittedBox(double availableWidth, double availableHeight, double aspectRatio,
                                      double imageWidth, double imageHeight) {
    const double ratio = CornerGeometry::effectiveAspectRatio(aspectRatio, QSizeF(imageWidth, imageHeight));
    return CornerGeometry::fittedImageRect(QSizeF(ratio, 1.0), QSizeF(availableWidth, availableHeight));
}

QVariantList PaperCornerGeometry::draggedCorners(const QVariantList& corners, int index, double dx, double dy,
                                                 double boxWidth, double boxHeight) {
    CornerList points;
    for (const QVariant& corner : corners) points.push_back({corner.toPointF().x(), corner.toPointF().y()});
    QVariantList moved;
    for (const PaperCorner& point : CornerGeometry::draggedCorners(points, index, {dx, dy}, {boxWidth, boxHeight}))
        moved << QPointF(point.x, point.y);
    return moved;
}

QRectF PaperCornerGeometry::loupeRect(double cornerX, double cornerY, double boxWidth) {
    return CornerGeometry::loupeRect({cornerX, cornerY}, boxWidth, CornerGeometry::kPaperEditorLoupeLayout);
}

}  // namespace kavrix
