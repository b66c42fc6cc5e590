#include "omr_engine/grid_discovery.h"

#include "foreign_sheet.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <string>
#include <vector>

namespace kavrix::engine {
namespace {

using testing::ForeignSheet;

std::vector<std::optional<int>> everyOtherMarked(int questions, int choices) {
    std::vector<std::optional<int>> marks;
    for (int q = 0; q < questions; ++q) marks.push_back(q % 2 == 0 ? std::optional<int>(q % choices) : std::nullopt);
    return marks;
}

ForeignSheet narrowStrip() {
    ForeignSheet s;
    s.page = {340, 1100};
    s.diameter = 44;
    s.pitch = 54;
    s.firstBubble = {90, 160};
    s.rows = 16;
    s.header = false;
    s.marks = everyOtherMarked(16, 5);
    return s;
}

ForeignSheet twoBlocksOverfilled() {
    ForeignSheet s;
    s.blocks = 2;
    s.overfill = 1.35;
    s.marks = everyOtherMarked(20, 5);
    return s;
}

ForeignSheet smallBubblesWidePage() {
    ForeignSheet s;
    s.page = {1400, 1000};
    s.diameter = 14;
    s.pitch = 20;
    s.blocks = 4;
    s.blockGap = 180;
    s.rows = 25;
    s.firstBubble = {120, 300};
    s.marks = everyOtherMarked(100, 5);
    return s;
}

// Blocks side by side with half a pitch more between them than between their choices, no numbers
// printed between: their rows chain into one long run of bubbles.
ForeignSheet blocksCloseSideBySide() {
    ForeignSheet s;
    s.blocks = 3;
    s.numbers = false;
    s.blockGap = 4 * s.pitch + s.pitch * 3 / 2;
    s.marks = everyOtherMarked(30, 5);
    return s;
}

// Wide ovals whose rows stand closer than the ovals are wide.
ForeignSheet flatOvalsCloseRows() {
    ForeignSheet s;
    s.diameter = 36;
    s.aspect = 1.7;
    s.pitch = 54;
    s.rowPitch = 27;
    s.blocks = 2;
    s.blockGap = 4 * s.pitch + 130;
    s.marks = everyOtherMarked(20, 5);
    return s;
}

struct BlockCase {
    std::string name;
    ForeignSheet sheet;
    std::vector<int> rowsPerBlock;  // in numbering order
};

class AnswerBlocks : public ::testing::TestWithParam<BlockCase> {};

// Every block is found with all its rows, and numbered down each block, blocks left to right.
TEST_P(AnswerBlocks, areFoundAndNumberedWhateverTheBubbleSize) {
    const BlockCase& c = GetParam();
    const auto found = discoverLayout(testing::drawForeignSheet(c.sheet), {0, c.sheet.choices});
    ASSERT_FALSE(failed(found)) << std::get<EngineFailure>(found).detail;
    std::vector<int> rows;
    int next = 0;
    for (const BubbleGrid& grid : std::get<SheetLayout>(found).grids) {
        if (grid.kind != GridKind::answers) continue;
        EXPECT_EQ(grid.firstQuestion, next);
        EXPECT_EQ(grid.columns, c.sheet.choices);
        rows.push_back(grid.rows);
        next += grid.rows;
    }
    EXPECT_EQ(rows, c.rowsPerBlock);
}

INSTANTIATE_TEST_SUITE_P(Sheets, AnswerBlocks,
                         ::testing::Values(BlockCase{"narrowStripBigBubbles", narrowStrip(), {16}},
                                           BlockCase{"marksCoveringTheirRings", twoBlocksOverfilled(), {10, 10}},
                                           BlockCase{
                                               "smallBubblesFourBlocks", smallBubblesWidePage(), {25, 25, 25, 25}},
                                           BlockCase{"blocksCloseSideBySide", blocksCloseSideBySide(), {10, 10, 10}},
                                           BlockCase{"flatOvalsCloseRows", flatOvalsCloseRows(), {10, 10}}),
                         [](const auto& info) { return info.param.name; });

struct CodeRowCase {
    std::string name;
    std::vector<int> codeRows;
    std::vector<std::string> letters;  // of the booklet grid found; empty: none taken
    std::optional<int> crossed;        // letter of the first row crossed out past its ring
    int exampleBubbles = 0;            // a row of bubbles all printing "A" beside the code rows
};

class CodeRow : public ::testing::TestWithParam<CodeRowCase> {};

// A lone row of lettered bubbles is the booklet, with as many letters as it prints, even where a
// crossed-out mark splits it or a row of example bubbles stands apart too; where two rows print
// the letters in order, neither is taken.
TEST_P(CodeRow, isTheBookletWithItsOwnLetterCount) {
    ForeignSheet s;
    s.header = false;
    s.codeRows = GetParam().codeRows;
    s.codeCross = GetParam().crossed;
    s.exampleBubbles = GetParam().exampleBubbles;
    const auto found = discoverLayout(testing::drawForeignSheet(s), {0, 5});
    ASSERT_FALSE(failed(found));
    std::vector<std::string> letters;
    for (const BubbleGrid& grid : std::get<SheetLayout>(found).grids)
        if (grid.kind == GridKind::booklet) letters = grid.symbols;
    EXPECT_EQ(letters, GetParam().letters);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CodeRow,
    ::testing::Values(CodeRowCase{"sixLetters", {6}, {"A", "B", "C", "D", "E", "F"}},
                      CodeRowCase{"fourLetters", {4}, {"A", "B", "C", "D"}},
                      CodeRowCase{"twoCandidateRows", {4, 3}, {}},
                      CodeRowCase{"crossedMarkSplitsTheRow", {6}, {"A", "B", "C", "D", "E", "F"}, 2},
                      CodeRowCase{"crossedLastLetter", {6}, {"A", "B", "C", "D", "E"}, 5},
                      CodeRowCase{"exampleRowOfOneLetter", {6}, {"A", "B", "C", "D", "E", "F"}, std::nullopt, 3}),
    [](const auto& info) { return info.param.name; });

// Rings printed pale (drop-out ink on its tint, a blurred photo in shadow) stand too little
// below the paper for the first ink threshold: they are looked for again at a lower one.
TEST(PaleRings, areFoundAtALowerInkThreshold) {
    cv::Mat page(1000, 700, CV_8UC1, cv::Scalar(240));
    const cv::Point first(200, 150);
    for (int r = 0; r < 20; ++r)
        for (int c = 0; c < 5; ++c)
            cv::circle(page, first + cv::Point(34 * c, 34 * r), 12, cv::Scalar(228), 2, cv::LINE_AA);
    cv::GaussianBlur(page, page, cv::Size(), 1.2);
    const auto found = discoverLayout(page, {20, 5});
    ASSERT_FALSE(failed(found)) << std::get<EngineFailure>(found).detail;
    int rows = 0;
    for (const BubbleGrid& grid : std::get<SheetLayout>(found).grids)
        if (grid.kind == GridKind::answers) rows += grid.rows;
    EXPECT_EQ(rows, 20);
}

// Rings set close together in a tinted column and blurred (a soft photo of drop-out print) run
// into each other under a threshold window wider than a bubble: no ring stands apart until a
// window narrower than a bubble takes them apart.
TEST(BlurredCloseRings, comeApartUnderAWindowNarrowerThanABubble) {
    cv::Mat page(1400, 940, CV_8UC1, cv::Scalar(235));
    const int radius = 9, pitch = 2 * radius + 3;
    for (int block = 0; block < 4; ++block) {
        const cv::Point first(150 + 180 * block, 460);
        cv::rectangle(page, first - cv::Point(30, 15), first + cv::Point(4 * pitch + 15, 24 * pitch + 15),
                      cv::Scalar(205), cv::FILLED);
        for (int r = 0; r < 25; ++r)
            for (int c = 0; c < 5; ++c)
                cv::circle(page, first + cv::Point(pitch * c, pitch * r), radius, cv::Scalar(150), 1, cv::LINE_AA);
    }
    cv::GaussianBlur(page, page, cv::Size(), 0.8);
    const auto found = discoverLayout(page, {100, 5});
    ASSERT_FALSE(failed(found)) << std::get<EngineFailure>(found).detail;
    int rows = 0;
    for (const BubbleGrid& grid : std::get<SheetLayout>(found).grids)
        if (grid.kind == GridKind::answers) rows += grid.rows;
    EXPECT_EQ(rows, 100);
}

// A block whose first rows were not seen (their print lost in a shadow, under a fold) meets the
// blocks beside it on its last row's line: it gets those rows back where they print theirs, so
// the questions after it keep their numbers.
TEST(BlockShortAtItsTop, getsItsRowsBackWhereItsNeighboursPrintThem) {
    ForeignSheet s;
    s.blocks = 3;
    s.marks = everyOtherMarked(30, 5);
    cv::Mat page = testing::drawForeignSheet(s);
    const int lostRows = 3;
    const cv::Point topLeft(s.firstBubble.x + s.blockGap - 2 * s.pitch, s.firstBubble.y - s.pitch / 2);
    cv::rectangle(page, cv::Rect(topLeft, cv::Size(6 * s.pitch, lostRows * s.pitch)), cv::Scalar(245), cv::FILLED);
    const auto found = discoverLayout(page, {30, 5});
    ASSERT_FALSE(failed(found)) << std::get<EngineFailure>(found).detail;
    std::vector<int> rows, firsts;
    for (const BubbleGrid& grid : std::get<SheetLayout>(found).grids)
        if (grid.kind == GridKind::answers) {
            rows.push_back(grid.rows);
            firsts.push_back(grid.firstQuestion);
        }
    EXPECT_EQ(rows, (std::vector<int>{10, 10, 10}));
    EXPECT_EQ(firsts, (std::vector<int>{0, 10, 20}));
}

}  // namespace
}  // namespace kavrix::engine
