#include "readable_colors.h"

#include <algorithm>
#include <cmath>

namespace kavrix {

namespace {

// Steps of HSL lightness tried when a colour has to move: fine enough to stay close to the token.
constexpr double kLightnessStep = 0.005;

double channelLuminance(double channel) {
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const QColor& color) {
    return 0.2126 * channelLuminance(color.redF()) + 0.7152 * channelLuminance(color.greenF()) +
           0.0722 * channelLuminance(color.blueF());
}

// Moves `color` in HSL lightness (towards black when `darker`) until it reaches the minimum
// contrast against `other`, keeping its hue, saturation and alpha.
QColor movedUntilReadable(const QColor& color, const QColor& other, bool darker) {
    float hue = 0, saturation = 0, lightness = 0, alpha = 0;
    color.toHsl().getHslF(&hue, &saturation, &lightness, &alpha);
    QColor moved = color;
    for (double l = lightness; l >= 0 && l <= 1; l += darker ? -kLightnessStep : kLightnessStep) {
        moved = QColor::fromHslF(hue, saturation, static_cast<float>(std::clamp(l, 0.0, 1.0)), alpha).toRgb();
        if (contrastRatio(moved, other) >= kMinimumTextContrast) return moved;
    }
    return darker ? QColor(0, 0, 0, color.alpha()) : QColor(255, 255, 255, color.alpha());
}

}  // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor& text, const QColor& background) {
    if (contrastRatio(text, background) >= kMinimumTextContrast) return text;
    // Mid grey (luminance 0.18) reaches about the same contrast with black as with white.
    const bool lightBackground = relativeLuminance(background) > 0.18;
    return movedUntilReadable(text, background, lightBackground);
}

QColor fillUnder(const QColor& fill, const QColor& content) {
    if (contrastRatio(content, fill) >= kMinimumTextContrast) return fill;
    const bool lightContent = relativeLuminance(content) > 0.18;
    return movedUntilReadable(fill, content, lightContent);
}

}  // namespace kavrix
