#pragma once

// Millimetre geometry of a printed form and its conversion to image pixels.

namespace kavrix::forms {

inline constexpr double kMillimetresPerInch = 25.4;

struct PointMm {
    double x = 0.0;
    double y = 0.0;
};

struct SizeMm {
    double width = 0.0;
    double height = 0.0;
};

// Axis-aligned rectangle, origin at the top left of the paper, y downwards.
struct RectMm {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    PointMm centre() const { return {x + width / 2.0, y + height / 2.0}; }
    bool contains(const RectMm& other) const;
    bool intersects(const RectMm& other) const;
};

// The smallest rectangle holding both.
RectMm unite(const RectMm& a, const RectMm& b);

inline constexpr double pixelsPerMm(double dpi) { return dpi / kMillimetresPerInch; }
inline constexpr double mmToPx(double mm, double dpi) { return mm * pixelsPerMm(dpi); }
inline constexpr double pxToMm(double px, double dpi) { return px / pixelsPerMm(dpi); }

}  // namespace kavrix::forms
