/*
 * Adapts calls made with plain numbers to the shared CornerGeometry functions, so the preview box,
 * corner dragging and loupe use that geometry and no formulas of their own. Each method packs its
 * arguments into Qt sizes and points, forwards them and returns the answer; no state is kept
 * between calls.
 */
#include "paper_corner_geometry_bridge.h"

#include "corner_geometry.h"

namespace kavrix {

QRectF PaperCornerGeometry::fittedBox(double availableWidth, double availableHeight, double aspectRatio,
                                      double imageWidth, double imageHeight) {
    // The ratio is settled first, because the next line passes it on as the width of an image of
    // height 1.
    const double ratio = CornerGeometry::effectiveAspectRatio(aspectRatio, QSizeF(imageWidth, imageHeight));
    return CornerGeometry::fittedImageRect(QSizeF(ratio, 1.0), QSizeF(availableWidth, availableHeight));
}

QList<QPointF> PaperCornerGeometry::draggedCorners(const QList<QPointF>& corners, int index, double dx, double dy,
                                                   double boxWidth, double boxHeight) {
    return CornerGeometry::toPoints(
        CornerGeometry::draggedCorners(CornerGeometry::fromPoints(corners), index, {dx, dy}, {boxWidth, boxHeight}));
}

QRectF PaperCornerGeometry::loupeRect(double cornerX, double cornerY, double boxWidth) {
    return CornerGeometry::loupeRect({cornerX, cornerY}, boxWidth, CornerGeometry::kPaperEditorLoupeLayout);
}

}  // namespace kavrix
