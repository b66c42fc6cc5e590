/*
 * Pins selected colours of the light and dark token sets and checks how sets are blended and
 * looked up. Blending takes either another set directly or a QVariant that may hold one. A variant
 * without tokens leaves a blend at its start set, whereas the lookup falls back to the dark set.
 */
#include <gtest/gtest.h>

#include <QVariant>

#include "kavrix_tokens.h"

namespace kavrix {
namespace {

// rgba() keeps the alpha in the top byte, which matters for translucent tokens such as the dark
// border with its 0x28.
QRgb argbOf(const QColor& color) { return color.rgba(); }

TEST(KavrixTokens, CarryTheExactValuesOfBothSets) {
    const KavrixTokens light = KavrixTokens::light();
    const KavrixTokens dark = KavrixTokens::dark();
    EXPECT_EQ(argbOf(light.surface), 0xFFFFFFFFu);
    EXPECT_EQ(argbOf(light.primarySoft), 0xFFDDEAFBu);
    EXPECT_EQ(argbOf(light.textPrimary), 0xFF0B1B3Au);
    EXPECT_EQ(argbOf(dark.surface), 0xFF0E1726u);
    EXPECT_EQ(argbOf(dark.border), 0x2838BDF8u);
    EXPECT_EQ(argbOf(dark.primarySoft), 0x1F0EA5E9u);
    EXPECT_EQ(argbOf(dark.navy), argbOf(light.navy));
    EXPECT_EQ(light.primarySoft.alpha(), 0xFF);
    EXPECT_EQ(dark.border.alpha(), 0x28);
    EXPECT_EQ(dark.primarySoft.alpha(), 0x1F);
}

TEST(KavrixTokens, LerpGivesTheEndsAndMixesEveryChannelIncludingAlpha) {
    const KavrixTokens light = KavrixTokens::light();
    const KavrixTokens dark = KavrixTokens::dark();
    EXPECT_EQ(light.lerp(dark, 0), light);
    EXPECT_EQ(light.lerp(dark, 1), dark);
    const KavrixTokens half = light.lerp(dark, 0.5);
    // border: 0xFFE5EBF5 to 0x2838BDF8
    EXPECT_EQ(half.border.alpha(), (0xFF + 0x28 + 1) / 2);
    // Red runs from 229 to 56 with its middle at 142.5; the added 1 rounds the half up, so (229 +
    // 56 + 1) / 2 = 143 is expected.
    EXPECT_EQ(half.border.red(), (0xE5 + 0x38 + 1) / 2);
    EXPECT_EQ(half.border.blue(), (0xF5 + 0xF8 + 1) / 2);
}

TEST(KavrixTokens, LerpWithAnExtensionOfAnotherKindLeavesTheStartSet) {
    const KavrixTokens light = KavrixTokens::light();
    // The factor 0.7 has no effect here, because there is no second set to move towards.
    EXPECT_EQ(light.lerp(QVariant(QStringLiteral("not tokens")), 0.7), light);
    EXPECT_EQ(light.lerp(QVariant(), 0.7), light);
    EXPECT_EQ(light.lerp(QVariant::fromValue(KavrixTokens::dark()), 1), KavrixTokens::dark());
}

TEST(KavrixTokens, AThemeWithoutTheExtensionGetsTheDarkSet) {
    EXPECT_EQ(argbOf(KavrixTokens::fromExtension(QVariant()).surface), 0xFF0E1726u);
    EXPECT_EQ(KavrixTokens::fromExtension(QVariant::fromValue(KavrixTokens::light())), KavrixTokens::light());
}

}  // namespace
}  // namespace kavrix
