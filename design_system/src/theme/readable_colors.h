#pragma once

#include <QColor>

namespace kavrix {

// WCAG 2 contrast: text and icons on a fill need 4.5 : 1 (level AA for normal text).
inline constexpr double kMinimumTextContrast = 4.5;

// The contrast ratio of two opaque colours, 1 to 21.
double contrastRatio(const QColor& a, const QColor& b);

// `text` itself when it reaches the minimum contrast on `background`, else the nearest variant of
// the same hue and saturation, darker on a light background and lighter on a dark one, that does.
QColor readableOn(const QColor& text, const QColor& background);

// `fill` itself when `content` reaches the minimum contrast on it, else the nearest variant of the
// fill's hue, moved away from the content's lightness (a darker fill under white text), that does.
QColor fillUnder(const QColor& fill, const QColor& content);

}  // namespace kavrix
