/*
 * Works out whether the theme is dark and blends the colour tokens between light and dark. The
 * chosen mode and the system palette, watched through an event filter on the application, meet in
 * isDark(). When its answer changes, _startBlend() runs an animation whose values reach
 * _applyDarkness(), which recomputes the tokens and signals the change. The colour helpers take
 * their input as arguments and leave this state alone.
 */
#include "kavrix_theme.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

#include "pill_tone.h"
#include "readable_colors.h"

namespace kavrix {

namespace {

// Light text on the platform palette's window means the system runs a dark appearance.
constexpr int kDarkWindowLightness = 128;
// Unselected segment text in the light theme: this far from textPrimary towards textMuted.
constexpr double kLightUnselectedMix = 0.35;
constexpr double kDisabledOpacity = 0.45;

bool paletteIsDark() { return QGuiApplication::palette().color(QPalette::Window).lightness() < kDarkWindowLightness; }

}  // namespace

KavrixTheme::KavrixTheme(QObject* parent) : QObject(parent) {
    _blend.setDuration(kSwitchDurationMs);
    connect(&_blend, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { _applyDarkness(value.toDouble()); });
    if (qGuiApp) {
        _systemDark = paletteIsDark();
        qGuiApp->installEventFilter(this);
    }
}

void KavrixTheme::setMode(Mode mode) {
    if (mode == _mode) return;
    // isDark() is compared before and after the change: going from System to Dark on a dark system
    // changes the mode but starts no blend.
    const bool wasDark = isDark();
    _mode = mode;
    emit modeChanged();
    if (isDark() != wasDark) {
        emit darkChanged();
        _startBlend();
    }
}

void KavrixTheme::setSystemDark(bool dark) {
    if (dark == _systemDark) return;
    const bool wasDark = isDark();
    _systemDark = dark;
    if (isDark() != wasDark) _startBlend();
    emit darkChanged();
}

bool KavrixTheme::isDark() const { return _mode == Dark || (_mode == System && _systemDark); }

void KavrixTheme::finishTransition() {
    // Stopped first so that no later animation step overwrites the end value.
    _blend.stop();
    _applyDarkness(isDark() ? 1.0 : 0.0);
}

QColor KavrixTheme::alpha(const QColor& color, double opacity) {
    QColor result = color;
    // Scales the alpha the colour already has: 0.5 at opacity 0.45 gives 0.225.
    result.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return result;
}

QColor KavrixTheme::mix(const QColor& from, const QColor& to, double t) {
    // Each channel moves linearly: 100 to 200 at 0.35 gives 135. t belongs within 0 to 1, as
    // nothing here clamps it.
    const auto channel = [t](int a, int b) { return qRound(a + (b - a) * t); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()),
                  channel(from.alpha(), to.alpha()));
}

QColor KavrixTheme::readableOn(const QColor& text, const QColor& background) {
    return kavrix::readableOn(text, background);
}

QColor KavrixTheme::fillUnder(const QColor& fill, const QColor& content) { return kavrix::fillUnder(fill, content); }

QColor KavrixTheme::toneTextOnTint(const KavrixTokens& tokens, const QColor& tone, double tint) {
    return kavrix::readableOn(tone, mix(tokens.surface, tone, tint));
}

QColor KavrixTheme::toneColor(const KavrixTokens& tokens, int tone) {
    switch (tone) {
        case PillTone::Warn:
            return tokens.warning;
        case PillTone::Info:
            return tokens.accent;
        // Covers Ok and any number outside the enum.
        default:
            return tokens.success;
    }
}

QColor KavrixTheme::segmentContentColor(const KavrixTokens& tokens, bool dark, bool enabled, bool selected) {
    // Disabled wins over selected, so this test comes first.
    if (!enabled) return alpha(tokens.textMuted, kDisabledOpacity);
    if (selected) return tokens.primary;
    if (dark) return tokens.textMuted;
    return mix(tokens.textPrimary, tokens.textMuted, kLightUnselectedMix);
}

bool KavrixTheme::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qGuiApp && event->type() == QEvent::ApplicationPaletteChange) {
        setSystemDark(paletteIsDark());
    }
    return QObject::eventFilter(watched, event);
}

void KavrixTheme::_startBlend() {
    _blend.stop();
    // Starts from the present shade, so a switch back at 0.4 runs from 0.4 to 0 without a jump.
    _blend.setStartValue(_darkness);
    _blend.setEndValue(isDark() ? 1.0 : 0.0);
    _blend.start();
}

void KavrixTheme::_applyDarkness(double darkness) {
    // Stored before the early return, since the next blend starts from it even when the tokens
    // came out equal.
    _darkness = darkness;
    const KavrixTokens next = KavrixTokens::light().lerp(KavrixTokens::dark(), darkness);
    if (next == _tokens) return;
    _tokens = next;
    emit tokensChanged();
}

}  // namespace kavrix
