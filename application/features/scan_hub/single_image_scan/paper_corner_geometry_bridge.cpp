/*
 * Hands the corner editor's layout rules to QML. Each method converts the plain numbers and
 * variants of its arguments into Qt geometry types, calls the function in corner_editor and
 * converts the answer back, keeping no state.
 */
#include "paper_corner_geometry_bridge.h"

#include "paper_corner_editor_geometry.h"

namespace kavrix {

double PaperCornerGeometry::handleSize() const { return corner_editor::kHandleSize; }
double PaperCornerGeometry::loupeSize() const { return corner_editor::kLoupeSize; }
double PaperCornerGeometry::loupeMagnification() const { return corner_editor::kLoupeMagnification; }

QRectF PaperCornerGeometry::fittedBox(double availableWidth, double availableHeight, double aspectRatio,
                                      double imageWidth, double imageHeight)
{
    // The ratio is settled first: a positive one is used as it is, while 0 gives way to the
    // image's own, so a 1000 x 1414 image yields about 0.707.
    const double ratio = corner_editor::effectiveAspectRatio(aspectRatio, QSizeF(imageWidth, imageHeight));
    return corner_editor::fittedBox(QSizeF(availableWidth, availableHeight), ratio);
}

QVariantList PaperCornerGeometry::draggedCorners(const QVariantList& corners, int index, double dx, double dy,
                                                 double boxWidth, double boxHeight)
{
    QList<QPointF> points;
    // An entry that cannot be converted becomes (0, 0), so the indexes still match.
    for (const QVariant& corner : corners)
        points << corner.toPointF();
    QVariantList moved;
    for (const QPointF& point : corner_editor::draggedCorners(points, index, {dx, dy}, {boxWidth, boxHeight}))
        moved << point;
    return moved;
}

QPointF PaperCornerGeometry::loupeTopLeft(double cornerX, double cornerY, double boxWidth)
{
    return corner_editor::loupeTopLeft({cornerX, cornerY}, boxWidth);
}

} // namespace kavrix
