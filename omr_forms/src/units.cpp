/*
 * Rectangle tests and union on millimetre coordinates, with y growing downwards.
 */
#include "omr_forms/units.h"

#include <algorithm>

namespace kavrix::forms {

// Shared edges count as inside, so a rectangle contains itself.
bool RectMm::contains(const RectMm& other) const {
    return other.x >= x && other.y >= y && other.right() <= right() && other.bottom() <= bottom();
}

// Strict comparisons: rectangles that merely touch along an edge do not intersect.
bool RectMm::intersects(const RectMm& other) const {
    return other.x < right() && x < other.right() && other.y < bottom() && y < other.bottom();
}

RectMm unite(const RectMm& a, const RectMm& b) {
    const double left = std::min(a.x, b.x);
    const double top = std::min(a.y, b.y);
    const double right = std::max(a.right(), b.right());
    const double bottom = std::max(a.bottom(), b.bottom());
    return {left, top, right - left, bottom - top};
}

}  // namespace kavrix::forms
