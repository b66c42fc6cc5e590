#include "omr_engine/identity_reader.h"

#include <gtest/gtest.h>

namespace kavrix::engine {
namespace {

// A digit grid whose columns are marked with `digits`; `faint` columns get a weaker mark.
BubbleGrid digitGrid(GridKind kind, int columns)
{
    BubbleGrid grid;
    grid.kind = kind;
    grid.rows = 10;
    grid.columns = columns;
    grid.centresMm.resize(static_cast<size_t>(grid.rows * columns));
    for (int d = 0; d < 10; ++d) grid.symbols.push_back(std::to_string(d));
    return grid;
}

std::vector<float> marked(const BubbleGrid& grid, const std::string& digits, float level = 1.0f)
{
    std::vector<float> levels(grid.centresMm.size(), 0.0f);
    for (size_t c = 0; c < digits.size(); ++c)
        if (digits[c] != ' ') levels[static_cast<size_t>((digits[c] - '0') * grid.columns) + c] = level;
    return levels;
}

TEST(IdentityReader, readsDigitsAndTrimsUnmarkedColumns)
{
    const BubbleGrid grid = digitGrid(GridKind::studentNumber, 10);
    const IdentityReading r = readIdentity(grid, marked(grid, "123456    "));
    EXPECT_EQ(r.value, "123456");
    EXPECT_EQ(r.markedCount, 6);
    EXPECT_TRUE(r.suspectColumns.empty());
}

TEST(IdentityReader, aDoubleMarkedColumnIsDoubtful)
{
    const BubbleGrid grid = digitGrid(GridKind::studentNumber, 4);
    std::vector<float> levels = marked(grid, "1234");
    levels[static_cast<size_t>(7 * grid.columns + 2)] = 1.0f;  // a second mark in column 2
    EXPECT_EQ(readIdentity(grid, levels).suspectColumns, std::vector<int>{2});
}

TEST(IdentityReader, aTcNumberFailingItsCheckNamesItsWeakestColumns)
{
    const BubbleGrid grid = digitGrid(GridKind::tcKimlikNo, 11);
    std::vector<float> levels = marked(grid, "10000000147");
    // Column 10 was marked lighter than the others, and column 3 too.
    levels[static_cast<size_t>(7 * grid.columns + 10)] = 0.6f;
    levels[static_cast<size_t>(0 * grid.columns + 3)] = 0.7f;
    const IdentityReading r = readIdentity(grid, levels);
    EXPECT_EQ(r.value, "10000000147");
    EXPECT_EQ(r.suspectColumns, (std::vector<int>{3, 10}));
}

}  // namespace
}  // namespace kavrix::engine
