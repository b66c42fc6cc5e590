/*
 * Works out the layout of a corner editor: the sheet ratio, the box fitted into the available
 * space, the corners after a drag and the place of the loupe. Dragged corners are fractions of the
 * box from 0 to 1, while drag distances and the loupe's position are in the units of the box
 * itself. The functions keep no state.
 */
#include "paper_corner_editor_geometry.h"

#include <algorithm>
#include <cmath>

namespace kavrix::corner_editor {

namespace {

bool isUsableRatio(double ratio) { return std::isfinite(ratio) && ratio > 0.0; }

} // namespace

double effectiveAspectRatio(double aspectRatio, QSizeF imageSize)
{
    if (isUsableRatio(aspectRatio))
        return aspectRatio;
    if (imageSize.height() > 0.0) {
        const double imageRatio = imageSize.width() / imageSize.height();
        if (isUsableRatio(imageRatio))
            return imageRatio;
    }
    return kPortraitSheetRatio;
}

QRectF fittedBox(QSizeF available, double aspectRatio)
{
    const double ratio = isUsableRatio(aspectRatio) ? aspectRatio : kPortraitSheetRatio;
    double width = std::max(0.0, available.width());
    // Full width is tried first. In 400 by 300 with ratio 0.5 the height would be 800, so the box
    // becomes 150 by 300 and starts at x 125.
    double height = width / ratio;
    if (available.height() < height) {
        height = std::max(0.0, available.height());
        width = height * ratio;
    }
    return {(available.width() - width) / 2.0, (available.height() - height) / 2.0, width, height};
}

QList<QPointF> draggedCorners(const QList<QPointF>& corners, int index, QPointF delta, QSizeF boxSize)
{
    QList<QPointF> moved = corners;
    if (index < 0 || index >= moved.size() || boxSize.width() <= 0.0 || boxSize.height() <= 0.0)
        return moved;
    const QPointF old = moved.at(index);
    // A drag of 40 in a box 200 wide adds 0.2; from 0.9 the corner stops at 1.
    moved[index] = QPointF(std::clamp(old.x() + delta.x() / boxSize.width(), 0.0, 1.0),
                           std::clamp(old.y() + delta.y() / boxSize.height(), 0.0, 1.0));
    return moved;
}

QPointF loupeTopLeft(QPointF corner, double boxWidth)
{
    // The loupe sits above the corner and flips below it when it would pass the top edge.
    double top = corner.y() - kLoupeSize - kLoupeGap;
    if (top < 0.0)
        top = corner.y() + kLoupeGap;
    // In a box narrower than the loupe this is 0, which keeps the bounds of the next clamp in
    // order.
    const double maxLeft = std::clamp(boxWidth - kLoupeSize, 0.0, std::max(0.0, boxWidth));
    const double left = std::clamp(corner.x() - kLoupeSize / 2.0, 0.0, maxLeft);
    return {left, top};
}

} // namespace kavrix::corner_editor
