/*
 * Checks the shell's layout switch and tab selection, and that the theme follows the store. Window
 * width decides only between desktop and narrow layout; the selected tab is separate state that
 * survives the switch.
 */
#include <gtest/gtest.h>

#include "bootstrap/kavrix_store.h"
#include "result_builder.h"
#include "shell_view_model.h"
#include "theme_follower.h"

namespace kavrix {
namespace {

TEST(ShellViewModel, CrossingTheDesktopBreakpointKeepsTheTab) {
    ShellViewModel shell;
    shell.setWindowWidth(1280);
    shell.selectTab(ShellViewModel::Exams);
    ASSERT_TRUE(shell.desktop());
    // The breakpoint is inclusive: 1023 is still narrow and 1024 is already desktop.
    shell.setWindowWidth(1023);
    EXPECT_FALSE(shell.desktop());
    EXPECT_EQ(shell.currentTab(), ShellViewModel::Exams);
    shell.setWindowWidth(1024);
    EXPECT_TRUE(shell.desktop());
    EXPECT_EQ(shell.currentTab(), ShellViewModel::Exams);
}

TEST(ShellViewModel, OpeningTheResultsSelectsSonuclarInBothLayouts) {
    // One width lies on each side of the 1024 breakpoint, with a fresh shell for each.
    for (double width : {1280.0, 420.0}) {
        ShellViewModel shell;
        shell.setWindowWidth(width);
        shell.openResults();
        EXPECT_EQ(shell.currentTab(), ShellViewModel::Results) << width;
    }
}

TEST(ShellViewModel, StartsOnOzetAndIgnoresIndicesOutsideTheFourTabs) {
    ShellViewModel shell;
    EXPECT_EQ(shell.currentTab(), ShellViewModel::Home);
    // Four tabs have the indices 0 to 3, so 4 and -1 are the nearest values outside.
    shell.selectTab(4);
    shell.selectTab(-1);
    EXPECT_EQ(shell.currentTab(), ShellViewModel::Home);
}

TEST(ShellViewModel, ProcessorAndVersionTexts) {
    // The number depends on the machine, so only the ending is checked.
    EXPECT_TRUE(ShellViewModel::processorCountText().endsWith(QStringLiteral(" çekirdek")));
    EXPECT_EQ(ShellViewModel::versionText(), QStringLiteral("v1.0.6"));
}

TEST(ThemeFollower, TheThemeFollowsTheStoresModeAndTheTabStays) {
    KavrixStore store;
    KavrixTheme theme;
    ThemeFollower follower;
    follower.setTheme(&theme);
    follower.setStore(&store);
    ShellViewModel shell;
    shell.selectTab(ShellViewModel::Settings);

    store.setThemeMode(KavrixStore::ThemeMode::dark);
    EXPECT_EQ(theme.mode(), KavrixTheme::Dark);
    // A change that has nothing to do with the theme comes between the two mode changes, and the
    // follower must still pick up the second.
    store.addResult(test::cleanSheet("r1"));
    store.setThemeMode(KavrixStore::ThemeMode::system);
    EXPECT_EQ(theme.mode(), KavrixTheme::System);
    EXPECT_EQ(shell.currentTab(), ShellViewModel::Settings);
}

}  // namespace
}  // namespace kavrix
