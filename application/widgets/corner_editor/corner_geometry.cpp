/*
 * Does the arithmetic of the corner editor with free functions that hold no state. Corners are
 * fractions of the image from 0 to 1, in the order top left, top right, bottom right, bottom left,
 * and y grows downwards. fittedImageRect gives the rectangle the image takes on the canvas; toView
 * and toNormalized go through that rectangle in opposite directions, and the hit test compares
 * distances in view pixels.
 */
#include "corner_geometry.h"

#include <algorithm>
#include <cmath>

namespace kavrix::CornerGeometry {

namespace {

// A fraction of each side, so the default corners lie at 0.05 and 0.95.
constexpr double kDefaultInset = 0.05;

double clampUnit(double value) { return std::clamp(value, 0.0, 1.0); }

// Turns away NaN and infinity as well as zero and negative ratios.
bool isUsableRatio(double ratio) { return std::isfinite(ratio) && ratio > 0.0; }

// Twice the signed area of the triangle a, b, c: positive for one turning direction, negative
// for the other.
double cross(PaperCorner a, PaperCorner b, PaperCorner c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

}  // namespace

CornerList defaultQuad() {
    constexpr double kFar = 1.0 - kDefaultInset;
    return {{kDefaultInset, kDefaultInset}, {kFar, kDefaultInset}, {kFar, kFar}, {kDefaultInset, kFar}};
}

CornerList fullPageQuad() { return {{0, 0}, {1, 0}, {1, 1}, {0, 1}}; }

FlatCornerList toFlatList(const CornerList& points) {
    FlatCornerList flat;
    flat.reserve(2 * points.size());
    for (const PaperCorner& point : points) {
        flat.push_back(point.x);
        flat.push_back(point.y);
    }
    return flat;
}

CornerList fromFlatList(const std::optional<FlatCornerList>& flat) {
    // A missing list or one of the wrong length is replaced as a whole, never filled up in part.
    // Values from a list of the right length are taken without clamping.
    if (!flat || flat->size() != kFlatLength) return defaultQuad();
    CornerList points;
    // Each corner takes two neighbouring entries: corner 2 is read from entries 4 and 5.
    for (int i = 0; i < kCornerCount; ++i) points.push_back({(*flat)[2 * i], (*flat)[2 * i + 1]});
    return points;
}

QList<QPointF> toPoints(const CornerList& corners) {
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(corners.size()));
    for (const PaperCorner& corner : corners) points.append(QPointF(corner.x, corner.y));
    return points;
}

CornerList fromPoints(const QList<QPointF>& points) {
    CornerList corners;
    corners.reserve(static_cast<std::size_t>(points.size()));
    for (const QPointF& point : points) corners.push_back({point.x(), point.y()});
    return corners;
}

// Walks round the corners and wants each turn to go the same way, whichever way that is. The full
// page gives +1 at every corner. With its last two corners swapped, the first turn is +1 and the
// second -1, so the crossed shape is refused.
bool isConvexQuad(const CornerList& points) {
    if (points.size() != kCornerCount) return false;
    bool positive = false;
    for (int i = 0; i < kCornerCount; ++i) {
        const double turn = cross(points[i], points[(i + 1) % kCornerCount], points[(i + 2) % kCornerCount]);
        // A turn near zero means three corners in a line or two on the same spot. The limit
        // applies to fractions, so it does not depend on the pixel size of the image.
        if (std::abs(turn) < kCollinearEpsilon) return false;
        if (i == 0) {
            positive = turn > 0;
        } else if ((turn > 0) != positive) {
            return false;
        }
    }
    return true;
}

// Turns a pixel step into a fraction: 10 px on a width of 200 moves the corner by 0.05. The result
// stops at the image edge, and an empty size leaves the corner alone instead of dividing by zero.
PaperCorner nudgeCorner(PaperCorner corner, QPointF stepPx, QSizeF imageSize) {
    if (imageSize.width() <= 0 || imageSize.height() <= 0) return corner;
    return {clampUnit(corner.x + stepPx.x() / imageSize.width()),
            clampUnit(corner.y + stepPx.y() / imageSize.height())};
}

// The step is added to the corners passed in, so it must be measured from them, in the same pixels
// as the box. An index out of range gives back an unchanged copy.
CornerList draggedCorners(const CornerList& corners, int index, QPointF stepPx, QSizeF boxSize) {
    CornerList moved = corners;
    if (index < 0 || index >= static_cast<int>(moved.size())) return moved;
    moved[index] = nudgeCorner(moved[index], stepPx, boxSize);
    return moved;
}

// A usable given ratio wins, then the image's own width over height, then the portrait sheet. An
// image without height is never divided by.
double effectiveAspectRatio(double aspectRatio, QSizeF imageSize) {
    if (isUsableRatio(aspectRatio)) return aspectRatio;
    if (imageSize.height() > 0 && isUsableRatio(imageSize.width() / imageSize.height()))
        return imageSize.width() / imageSize.height();
    return kPortraitSheetRatio;
}

QRectF fittedImageRect(QSizeF imageSize, QSizeF canvasSize) {
    QSizeF fitted(0, 0);
    const bool anyEmpty =
        imageSize.width() <= 0 || imageSize.height() <= 0 || canvasSize.width() <= 0 || canvasSize.height() <= 0;
    if (!anyEmpty) {
        // A canvas relatively wider than the image limits the height, otherwise the width is the
        // limit. An image of 200 x 100 on a canvas of 100 x 100 compares 1 with 2, so it becomes
        // 100 x 50 with 25 free above and below.
        const bool canvasWider = canvasSize.width() / canvasSize.height() > imageSize.width() / imageSize.height();
        fitted = canvasWider ? QSizeF(imageSize.width() * canvasSize.height() / imageSize.height(), canvasSize.height())
                             : QSizeF(canvasSize.width(), imageSize.height() * canvasSize.width() / imageSize.width());
    }
    // With an empty image or canvas the fitted size stays zero, and the rectangle shrinks to a
    // point in the middle of the canvas.
    const double left = (canvasSize.width() - fitted.width()) / 2;
    const double top = (canvasSize.height() - fitted.height()) / 2;
    return {left, top, fitted.width(), fitted.height()};
}

QPointF toView(PaperCorner corner, const QRectF& rect) {
    // In QRectF the right edge is exactly left plus width, unlike the integer QRect, so a corner
    // at 1 falls on the image edge.
    return {rect.left() + corner.x * (rect.right() - rect.left()),
            rect.top() + corner.y * (rect.bottom() - rect.top())};
}

std::optional<int> hitTestCorner(const CornerList& corners, QPointF position, const QRectF& rect) {
    std::optional<int> best;
    double bestDistance = 0;
    for (int i = 0; i < static_cast<int>(corners.size()); ++i) {
        const QPointF delta = toView(corners[i], rect) - position;
        const double distance = std::hypot(delta.x(), delta.y());
        // The strict comparison gives a tie to the lower index.
        if (!best || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    // Checking the nearest corner is enough, since the others are no closer. A distance equal to
    // the radius still counts as a hit.
    if (best && bestDistance <= kHitRadiusPx) return best;
    return std::nullopt;
}

// A position outside the rectangle lands on its nearest edge, so a corner dragged off the image
// stays on the border. A side without length gives 0.
PaperCorner toNormalized(QPointF position, const QRectF& rect) {
    const double width = rect.right() - rect.left();
    const double height = rect.bottom() - rect.top();
    const double x = width > 0 ? (position.x() - rect.left()) / width : 0.0;
    const double y = height > 0 ? (position.y() - rect.top()) / height : 0.0;
    return {clampUnit(x), clampUnit(y)};
}

QRectF loupeRect(QPointF corner, double canvasWidth, const LoupeLayout& layout) {
    const double size = layout.sizePx;
    double left = 0;
    if (layout.placement == LoupePlacement::Beside) {
        left = corner.x() + layout.gapPx;
        // Flips to the left side when the right one has no room. With size 100, gap 10 and canvas
        // width 300, a corner at 250 would need 260 to 360, so the loupe starts at 140.
        if (canvasWidth < left + size) left = corner.x() - size - layout.gapPx;
    } else {
        // On a canvas narrower than the loupe this becomes 0, which keeps the bounds of the next
        // clamp in order and puts the loupe at the left edge.
        const double maxLeft = std::clamp(canvasWidth - size, 0.0, std::max(0.0, canvasWidth));
        left = std::clamp(corner.x() - size / 2, 0.0, maxLeft);
    }
    double top = corner.y() - size - layout.gapPx;
    // Without room above, the loupe goes below the corner: at y 50 with size 100 and gap 10 the
    // top would be -60, so it becomes 60. The canvas height is not known here, so the bottom is
    // not limited.
    if (top < 0) top = corner.y() + layout.gapPx;
    return {left, top, size, size};
}

}  // namespace kavrix::CornerGeometry
