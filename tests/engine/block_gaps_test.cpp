#include "omr_engine/block_gaps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kavrix::engine {
namespace {

constexpr float radiusMm = 1.7f;
constexpr float choicePitchMm = 4.5f;

// An answer block of `rows` x `choices` bubbles, its first bubble at `first` (mm).
BubbleGrid block(cv::Point2f first, int rows, int choices = 5, float rowPitchMm = 4.5f) {
    BubbleGrid grid;
    grid.rows = rows;
    grid.columns = choices;
    grid.radiusMm = radiusMm;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < choices; ++c)
            grid.centresMm.push_back(
                first + cv::Point2f(choicePitchMm * static_cast<float>(c), rowPitchMm * static_cast<float>(r)));
    return grid;
}

struct GapCase {
    std::string name;
    std::vector<BubbleGrid> blocks;
    bool missing;
};

class BlockGap : public ::testing::TestWithParam<GapCase> {};

TEST_P(BlockGap, tellsABandWithRoomForAWholeBlock) {
    SheetLayout layout;
    layout.grids = GetParam().blocks;
    EXPECT_EQ(blockMissingInBand(layout), GetParam().missing);
}

// Blocks 33 mm apart, first bubble to first bubble (22 mm wide with their rings).
std::vector<BubbleGrid> blocksAt(const std::vector<float>& lefts, int choices = 5) {
    std::vector<BubbleGrid> blocks;
    for (float x : lefts) blocks.push_back(block({x, 80.0f}, 25, choices));
    return blocks;
}

// The rows of two lines numbered across three blocks, each row a grid of its own.
std::vector<BubbleGrid> rowsAcross() {
    std::vector<BubbleGrid> rows;
    for (int line = 0; line < 2; ++line)
        for (float x : {30.0f, 110.0f}) rows.push_back(block({x, 80.0f + 6.0f * static_cast<float>(line)}, 1, 3));
    return rows;
}

INSTANTIATE_TEST_SUITE_P(
    Bands, BlockGap,
    ::testing::Values(GapCase{"fourEvenBlocks", blocksAt({20, 53, 86, 119}), false},
                      GapCase{"thirdOfFourMissing", blocksAt({20, 53, 119}), true},
                      GapCase{"twoBlocksSideBySide", blocksAt({20, 53}), false},
                      GapCase{"twoBlocksRoomForTwoBetween", blocksAt({20, 86}), true},
                      // Narrow blocks of three choices set wide apart, evenly: no block is missing.
                      GapCase{"narrowBlocksWideApart", blocksAt({20, 60, 100}, 3), false},
                      GapCase{"twoBandsEachEven",
                              [] {
                                  auto blocks = blocksAt({20, 53, 86});
                                  for (float x : {20.0f, 53.0f}) blocks.push_back(block({x, 210.0f}, 10));
                                  return blocks;
                              }(),
                              false},
                      // Questions numbered across: a line's rows are no blocks with spaces between.
                      GapCase{"rowsNumberedAcross", rowsAcross(), false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kavrix::engine
