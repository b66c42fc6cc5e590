#include "omr_engine/bubble_levels.h"

#include <gtest/gtest.h>

#include <limits>

namespace kavrix::engine {
namespace {

// Blocks of five-choice rows as sheets give them: paper 0.05, every row but the last two marked
// (choice row % 5) at `mark`.
std::vector<float> block(int rows, float mark) {
    std::vector<float> darkness(static_cast<size_t>(rows * 5), 0.05f);
    for (int r = 0; r + 2 < rows; ++r) darkness[static_cast<size_t>(r * 5 + r % 5)] = mark;
    return darkness;
}

TEST(BubbleLevels, takesPaperPerColumnAndInkFromAllBlocksTogether) {
    // A light scan: marks only 0.45 dark; the second block prints its C a little darker.
    std::vector<float> first = block(12, 0.45f), second = block(12, 0.45f);
    for (int r = 0; r < 12; ++r)
        if (r % 5 != 2) second[static_cast<size_t>(r * 5 + 2)] = 0.1f;
    const GridDarkness grids[] = {{first, 5}, {second, 5}};
    const GridLevels levels = estimateLevels(grids);
    ASSERT_EQ(levels.empty.size(), 5u);
    EXPECT_NEAR(levels.empty[0], 0.05f, 1e-5f);
    EXPECT_NEAR(levels.ink, 0.4f, 1e-5f);
    const GridLevels own = ownColumnLevels(grids[1], levels);
    EXPECT_NEAR(own.empty[2], 0.1f, 1e-5f);
    const std::vector<float> normalised = normaliseLevels(second, 5, own);
    EXPECT_NEAR(normalised[0], 1.0f, 1e-5f);
    EXPECT_NEAR(normalised[2], 0.0f, 1e-5f);
}

// A blank form whose rows are printed shaded in turn (0.2 dark over paper of 0.05): a shaded row
// stands above the paper as a whole, not above its own row, and gives no mark level. Taken as
// marks they made the mark level that of the tint, and every blank bubble a mark.
TEST(BubbleLevels, aShadedRowIsNoMark) {
    std::vector<float> darkness(25 * 5, 0.05f);
    for (int r = 0; r < 25; r += 2)
        for (int c = 0; c < 5; ++c) darkness[static_cast<size_t>(r * 5 + c)] = 0.25f + 0.005f * static_cast<float>(c);
    const GridDarkness grid{darkness, 5};
    const GridLevels levels = estimateLevels({&grid, 1});
    EXPECT_FLOAT_EQ(levels.ink, LevelParameters{}.defaultInkContrast);
}

TEST(BubbleLevels, aBlankGridStaysBlank) {
    // A grid with nothing marked: small differences in the print are not stretched into marks.
    const std::vector<float> darkness = {0.05f, 0.06f, 0.055f, 0.065f, 0.05f, 0.06f, 0.065f, 0.05f};
    const GridDarkness grid{darkness, 4};
    const GridLevels levels = estimateLevels({&grid, 1});
    for (float level : normaliseLevels(darkness, 4, levels)) EXPECT_LT(level, 0.04f);
}

}  // namespace
}  // namespace kavrix::engine
