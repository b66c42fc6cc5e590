#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace kavrix {

// The layout rules of the paper corner editor, kept free of any view so they can be checked alone.
namespace corner_editor {

// Touch area of one corner handle, centred on the corner (view pixels).
inline constexpr double kHandleSize = 48.0;
// Side of the round loupe (view pixels) and how much it enlarges.
inline constexpr double kLoupeSize = 116.0;
inline constexpr double kLoupeMagnification = 2.5;
// Gap between the dragged corner and the loupe's nearer edge (view pixels).
inline constexpr double kLoupeGap = 36.0;
// Ratio assumed when neither the detection nor the image tells one: a portrait sheet, 1 : 1.414.
inline constexpr double kPortraitSheetRatio = 1.0 / 1.414;

// The ratio the box is laid out with: the given one when it is a positive number, else the image's
// own width / height, else a portrait sheet (a detection without a preview size gives 0 / 0).
double effectiveAspectRatio(double aspectRatio, QSizeF imageSize);

// The largest box of the ratio that fits the available space, centred in it.
QRectF fittedBox(QSizeF available, double aspectRatio);

// The corners after corner `index` moved by the pointer's movement `delta` (view pixels) over a box of
// `boxSize`; each coordinate stays within 0..1. The input list is not changed.
QList<QPointF> draggedCorners(const QList<QPointF>& corners, int index, QPointF delta, QSizeF boxSize);

// Top left of the loupe for a corner at `corner` (view pixels, relative to the box): above the corner,
// or below it when there is no room above; pushed sideways so it stays within the box's width.
// The loupe shows the corner enlarged at its centre.
QPointF loupeTopLeft(QPointF corner, double boxWidth);

} // namespace corner_editor
} // namespace kavrix
