/*
 * Checks the colours derived from the token sets and the choice between light and dark. The colour
 * functions are static and take a token set as argument, so only the mode test builds a theme
 * object and steps it through its states. The readability tests measure derived colours with
 * contrastRatio, which is itself checked against pairs of known contrast.
 */
#include <gtest/gtest.h>

#include "kavrix_theme.h"
#include "pill_tone.h"
#include "readable_colors.h"

namespace kavrix {
namespace {

TEST(KavrixTheme, ToneColoursFollowTheTokens) {
    const KavrixTokens tokens = KavrixTokens::light();
    EXPECT_EQ(KavrixTheme::toneColor(tokens, PillTone::Ok), tokens.success);
    EXPECT_EQ(KavrixTheme::toneColor(tokens, PillTone::Warn), tokens.warning);
    EXPECT_EQ(KavrixTheme::toneColor(tokens, PillTone::Info), tokens.accent);
}

// The three flags after the tokens stand for dark theme, enabled and selected. An enabled,
// unselected segment is plain muted text in the dark set but a mix of primary and muted text in
// the light one.
TEST(KavrixTheme, SegmentContentColourRules) {
    const KavrixTokens light = KavrixTokens::light();
    const KavrixTokens dark = KavrixTokens::dark();
    EXPECT_EQ(KavrixTheme::segmentContentColor(light, false, true, true), light.primary);
    EXPECT_EQ(KavrixTheme::segmentContentColor(dark, true, true, false), dark.textMuted);
    EXPECT_EQ(KavrixTheme::segmentContentColor(light, false, true, false),
              KavrixTheme::mix(light.textPrimary, light.textMuted, 0.35));
    // A disabled segment is drawn dimmed even when it is the selected one.
    const QColor disabled = KavrixTheme::segmentContentColor(light, false, false, true);
    // rgb() ignores the alpha channel, so colour and dimming are checked separately. The alpha
    // needs a tolerance because QColor stores channels as integers and 0.45 does not come back
    // exactly.
    EXPECT_EQ(disabled.rgb(), light.textMuted.rgb());
    EXPECT_NEAR(disabled.alphaF(), 0.45, 0.01);
}

TEST(KavrixTheme, ModeResolvesToDarkForDarkAndForSystemOnADarkDesktop) {
    KavrixTheme theme;
    theme.setSystemDark(false);
    EXPECT_FALSE(theme.isDark());
    theme.setMode(KavrixTheme::Dark);
    EXPECT_TRUE(theme.isDark());
    // Returning to System while the desktop is light must drop the dark choice made before; only
    // the later change of the desktop turns the theme dark again.
    theme.setMode(KavrixTheme::System);
    EXPECT_FALSE(theme.isDark());
    theme.setSystemDark(true);
    EXPECT_TRUE(theme.isDark());
    // Ends the transition first, so that tokens() is compared as the final dark set and not as a
    // mixture on the way to it.
    theme.finishTransition();
    EXPECT_EQ(theme.tokens(), KavrixTokens::dark());
}

}  // namespace
}  // namespace kavrix

namespace kavrix {
namespace {

// Texts and icons on the fills the screens use reach WCAG AA (4.5 : 1) in both themes; a token
// that already reaches it is kept as specified.
TEST(ReadableColors, EveryToneReadsOnItsTintAndEveryFillUnderWhite) {
    for (const KavrixTokens& tokens : {KavrixTokens::light(), KavrixTokens::dark()}) {
        for (const QColor& tone : {tokens.primary, tokens.accent, tokens.success, tokens.warning, tokens.textMuted}) {
            // A tint of 0.0 leaves the bare surface, so the same loop also covers toned text
            // without any tint.
            for (double tint : {0.0, 0.08, 0.10, 0.12}) {
                const QColor background = KavrixTheme::mix(tokens.surface, tone, tint);
                const QColor text = KavrixTheme::toneTextOnTint(tokens, tone, tint);
                EXPECT_GE(contrastRatio(text, background), kMinimumTextContrast)
                    << tone.name().toStdString() << " " << tint;
                // The tone may be adjusted to gain contrast, but it must keep its hue.
                EXPECT_EQ(text.hslHue(), tone.hslHue()) << tone.name().toStdString();
                if (contrastRatio(tone, background) >= kMinimumTextContrast) {
                    EXPECT_EQ(text, tone);
                }
            }
            const QColor fill = KavrixTheme::fillUnder(tone, Qt::white);
            EXPECT_GE(contrastRatio(Qt::white, fill), kMinimumTextContrast) << tone.name().toStdString();
        }
    }
}

TEST(ReadableColors, ContrastRatiosOfKnownPairs) {
    struct Pair {
        QColor a, b;
        double ratio;
    };
    // Black on white gives (1 + 0.05) / (0 + 0.05) = 21 and a colour on itself gives 1, the two
    // ends of the WCAG scale.
    const Pair pairs[] = {
        {Qt::black, Qt::white, 21.0},
        {Qt::white, Qt::white, 1.0},
        // The light accent on white, the pair that made cyan text hard to read.
        {QColor(0x06, 0xB6, 0xD4), Qt::white, 2.43},
    };
    for (const Pair& pair : pairs) {
        EXPECT_NEAR(contrastRatio(pair.a, pair.b), pair.ratio, 0.01) << pair.a.name().toStdString();
    }
}

}  // namespace
}  // namespace kavrix
