/*
 * Builds the light and dark colour sets and computes the sets between them. Both interpolation
 * overloads end in the same per-channel mix, the QVariant one after a type check. Nothing here
 * holds state: each call returns a new set by value.
 */
#include "kavrix_tokens.h"

namespace kavrix {

namespace {

// Keeps the top byte as alpha, which QColor's own QRgb constructor would drop; the dark border
// (0x28) and primarySoft (0x1F) are translucent and depend on it.
QColor argb(QRgb value) { return QColor::fromRgba(value); }

// Expects t in 0..1 and does not clamp it; a result outside 0..255 would make the QColor invalid.
// Example: 238 to 7 at t = 0.5 gives 122.5, rounded to 123.
int mixChannel(int from, int to, double t) { return qRound(from + (to - from) * t); }

QColor mix(const QColor& from, const QColor& to, double t) {
    return QColor(mixChannel(from.red(), to.red(), t), mixChannel(from.green(), to.green(), t),
                  mixChannel(from.blue(), to.blue(), t), mixChannel(from.alpha(), to.alpha(), t));
}

}  // namespace

KavrixTokens KavrixTokens::light() {
    return {
        .background = argb(0xFFEEF3FA),
        .surface = argb(0xFFFFFFFF),
        .surfaceAlt = argb(0xFFF3F7FC),
        .border = argb(0xFFE5EBF5),
        .textPrimary = argb(0xFF0B1B3A),
        .textMuted = argb(0xFF6B7A96),
        .primary = argb(0xFF1366D6),
        .accent = argb(0xFF06B6D4),
        .success = argb(0xFF059669),
        .warning = argb(0xFFD97706),
        .navy = argb(0xFF123A7A),
        .navyDeep = argb(0xFF071B3F),
        .primarySoft = argb(0xFFDDEAFB),
    };
}

// navy and navyDeep equal the light set's, so they stay constant through a blend.
KavrixTokens KavrixTokens::dark() {
    return {
        .background = argb(0xFF070D17),
        .surface = argb(0xFF0E1726),
        .surfaceAlt = argb(0xFF162235),
        .border = argb(0x2838BDF8),
        .textPrimary = argb(0xFFF8FAFC),
        .textMuted = argb(0xFF94A3B8),
        .primary = argb(0xFF0EA5E9),
        .accent = argb(0xFF22D3EE),
        .success = argb(0xFF10B981),
        .warning = argb(0xFFF59E0B),
        .navy = argb(0xFF123A7A),
        .navyDeep = argb(0xFF071B3F),
        .primarySoft = argb(0x1F0EA5E9),
    };
}

KavrixTokens KavrixTokens::lerp(const KavrixTokens& other, double t) const {
    // A field left out here would compile and come back as an invalid colour.
    return {
        .background = mix(background, other.background, t),
        .surface = mix(surface, other.surface, t),
        .surfaceAlt = mix(surfaceAlt, other.surfaceAlt, t),
        .border = mix(border, other.border, t),
        .textPrimary = mix(textPrimary, other.textPrimary, t),
        .textMuted = mix(textMuted, other.textMuted, t),
        .primary = mix(primary, other.primary, t),
        .accent = mix(accent, other.accent, t),
        .success = mix(success, other.success, t),
        .warning = mix(warning, other.warning, t),
        .navy = mix(navy, other.navy, t),
        .navyDeep = mix(navyDeep, other.navyDeep, t),
        .primarySoft = mix(primarySoft, other.primarySoft, t),
    };
}

KavrixTokens KavrixTokens::lerp(const QVariant& other, double t) const {
    // The type must match exactly; an empty variant also ends here.
    if (other.metaType() != QMetaType::fromType<KavrixTokens>()) return *this;
    return lerp(other.value<KavrixTokens>(), t);
}

KavrixTokens KavrixTokens::fromExtension(const QVariant& extension) {
    // Without this check, value() would yield a default-constructed set of invalid colours.
    if (extension.metaType() != QMetaType::fromType<KavrixTokens>()) return dark();
    return extension.value<KavrixTokens>();
}

}  // namespace kavrix
