#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>
#include <vector>

namespace kavrix {

// The paper quad of a sheet: four corners normalised to 0..1 of the image width and height,
// origin top left, in the order top-left, top-right, bottom-right, bottom-left. Pure functions
// that never fail: bounds are handled by clamping or by the default quad.
namespace CornerGeometry {

using CornerList = std::vector<QPointF>;
// x0, y0, x1, y1, x2, y2, x3, y3: the form stored in a result and passed to a rescan.
using FlatCornerList = std::vector<double>;

// A corner closer than this to the pointer can be grabbed, in view pixels.
inline constexpr double kHitRadiusPx = 44.0;
// Below this the three corners of a turn count as lying on one line.
inline constexpr double kCollinearEpsilon = 1e-9;
inline constexpr int kCornerCount = 4;
inline constexpr int kFlatLength = 2 * kCornerCount;

CornerList defaultQuad();
// The whole image: (0, 0), (1, 0), (1, 1), (0, 1).
CornerList fullPageQuad();

FlatCornerList toFlatList(const CornerList& points);
// Absent or not exactly 8 values: the default quad. Values are taken as they are (not clamped).
CornerList fromFlatList(const std::optional<FlatCornerList>& flat);

// Exactly four corners turning the same way at every corner (either winding); false for a
// bow-tie, a reflex corner, three corners on a line or two on the same spot.
bool isConvexQuad(const CornerList& points);

// Moves a corner by a step in pixels of the source image, clamped to the image. An image
// without a size leaves the corner where it is.
QPointF nudgeCorner(QPointF corner, QPointF stepPx, QSizeF imageSize);

// The image scaled to fit inside the canvas with its aspect ratio, centred; an empty size on
// either side gives an empty rectangle at the canvas centre.
QRectF fittedImageRect(QSizeF imageSize, QSizeF canvasSize);

// Where a normalised corner lies in the view.
QPointF toView(QPointF corner, const QRectF& rect);

// The corner nearest to the pointer when it is within kHitRadiusPx; on equal distances the lower
// index wins.
std::optional<int> hitTestCorner(const CornerList& corners, QPointF position, const QRectF& rect);

// A pointer position as a normalised point, clamped to the image rectangle's edges. An empty
// rectangle maps everything to its top-left corner.
QPointF toNormalized(QPointF position, const QRectF& rect);

}  // namespace CornerGeometry

}  // namespace kavrix
