#pragma once

#include "entities/paper_corner.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>
#include <vector>

namespace kavrix {

// The paper quad of a sheet: four corners normalised to 0..1 of the image width and height,
// origin top left, in the order top-left, top-right, bottom-right, bottom-left (CornerList).
// Pure functions that never fail: bounds are handled by clamping or by the default quad. Both
// corner editors (the corner adjust screen and the single-image paper editor) are built on them.
namespace CornerGeometry {
// x0, y0, x1, y1, x2, y2, x3, y3: the form stored in a result and passed to a rescan.
using FlatCornerList = std::vector<double>;

// A corner closer than this to the pointer can be grabbed, in view pixels.
inline constexpr double kHitRadiusPx = 44.0;
// Below this the three corners of a turn count as lying on one line.
inline constexpr double kCollinearEpsilon = 1e-9;
inline constexpr int kCornerCount = 4;
inline constexpr int kFlatLength = 2 * kCornerCount;

// Where a loupe opens beside the dragged corner, horizontally; vertically every loupe sits above
// the corner, or below it when there is no room above.
enum class LoupePlacement {
    // To the right of the corner, or to its left when the canvas ends there.
    Beside,
    // Centred on the corner's column and held within the box's width.
    CentredWithinWidth,
};

// A loupe's box relative to its corner, in view pixels.
struct LoupeLayout {
    double sizePx;
    // Kept clear between the corner and the loupe's near side.
    double gapPx;
    LoupePlacement placement;
};

// The corner adjust screen: big and strong enough to place a corner on the paper's edge to the
// pixel of a phone photo, beside the corner and clear of it.
inline constexpr LoupeLayout kCornerAdjustLoupeLayout{150.0, 40.0, LoupePlacement::Beside};
// The single-image paper editor: a smaller loupe over the corner's column, inside the preview box.
inline constexpr LoupeLayout kPaperEditorLoupeLayout{116.0, 36.0, LoupePlacement::CentredWithinWidth};

CornerList defaultQuad();
// The whole image: (0, 0), (1, 0), (1, 1), (0, 1).
CornerList fullPageQuad();

FlatCornerList toFlatList(const CornerList& points);
// Absent or not exactly 8 values: the default quad. Values are taken as they are (not clamped).
CornerList fromFlatList(const std::optional<FlatCornerList>& flat);
// The corners as QML points (x, y normalised) in corner order, and back, one to one.
QList<QPointF> toPoints(const CornerList& corners);
CornerList fromPoints(const QList<QPointF>& points);

// Exactly four corners turning the same way at every corner (either winding); false for a
// bow-tie, a reflex corner, three corners on a line or two on the same spot.
bool isConvexQuad(const CornerList& points);

// Moves a corner by a step in pixels of the source image, clamped to the image. An image
// without a size leaves the corner where it is.
PaperCorner nudgeCorner(PaperCorner corner, QPointF stepPx, QSizeF imageSize);

// The list with corner `index` moved by a pointer step in view pixels over an image drawn at
// `boxSize`, clamped to the image; an index outside the list or an empty box changes nothing.
CornerList draggedCorners(const CornerList& corners, int index, QPointF stepPx, QSizeF boxSize);

// The width / height a preview is drawn with: the given ratio when it is a positive number, else
// the image's own, else a portrait sheet of 1 : 1.414 (a detection without a preview size gives 0 / 0).
double effectiveAspectRatio(double aspectRatio, QSizeF imageSize);
inline constexpr double kPortraitSheetRatio = 1.0 / 1.414;

// The image scaled to fit inside the canvas with its aspect ratio, centred; an empty size on
// either side gives an empty rectangle at the canvas centre.
QRectF fittedImageRect(QSizeF imageSize, QSizeF canvasSize);

// Where a normalised corner lies in the view.
QPointF toView(PaperCorner corner, const QRectF& rect);

// The corner nearest to the pointer when it is within kHitRadiusPx; on equal distances the lower
// index wins.
std::optional<int> hitTestCorner(const CornerList& corners, QPointF position, const QRectF& rect);

// A pointer position as a normalised point, clamped to the image rectangle's edges. An empty
// rectangle maps everything to its top-left corner.
PaperCorner toNormalized(QPointF position, const QRectF& rect);

// The loupe's box for a dragged corner at `corner` (view pixels) in a canvas `canvasWidth` wide.
// Its centre is the magnified focal point, so the corner shows at the centre of the lens.
QRectF loupeRect(QPointF corner, double canvasWidth, const LoupeLayout& layout);

}  // namespace CornerGeometry

}  // namespace kavrix
