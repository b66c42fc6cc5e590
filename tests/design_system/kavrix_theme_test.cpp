#include <gtest/gtest.h>

#include "kavrix_theme.h"
#include "pill_tone.h"

namespace kavrix {
namespace {

TEST(KavrixTheme, ToneColoursFollowTheTokens) {
  const KavrixTokens tokens = KavrixTokens::light();
  EXPECT_EQ(KavrixTheme::toneColor(tokens, PillTone::Ok), tokens.success);
  EXPECT_EQ(KavrixTheme::toneColor(tokens, PillTone::Warn), tokens.warning);
  EXPECT_EQ(KavrixTheme::toneColor(tokens, PillTone::Info), tokens.accent);
}

TEST(KavrixTheme, SegmentContentColourRules) {
  const KavrixTokens light = KavrixTokens::light();
  const KavrixTokens dark = KavrixTokens::dark();
  EXPECT_EQ(KavrixTheme::segmentContentColor(light, false, true, true), light.primary);
  EXPECT_EQ(KavrixTheme::segmentContentColor(dark, true, true, false), dark.textMuted);
  EXPECT_EQ(KavrixTheme::segmentContentColor(light, false, true, false),
            KavrixTheme::mix(light.textPrimary, light.textMuted, 0.35));
  // A disabled segment is drawn dimmed even when it is the selected one.
  const QColor disabled = KavrixTheme::segmentContentColor(light, false, false, true);
  EXPECT_EQ(disabled.rgb(), light.textMuted.rgb());
  EXPECT_NEAR(disabled.alphaF(), 0.45, 0.01);
}

TEST(KavrixTheme, ModeResolvesToDarkForDarkAndForSystemOnADarkDesktop) {
  KavrixTheme theme;
  theme.setSystemDark(false);
  EXPECT_FALSE(theme.isDark());
  theme.setMode(KavrixTheme::Dark);
  EXPECT_TRUE(theme.isDark());
  theme.setMode(KavrixTheme::System);
  EXPECT_FALSE(theme.isDark());
  theme.setSystemDark(true);
  EXPECT_TRUE(theme.isDark());
  theme.finishTransition();
  EXPECT_EQ(theme.tokens(), KavrixTokens::dark());
}

}  // namespace
}  // namespace kavrix
