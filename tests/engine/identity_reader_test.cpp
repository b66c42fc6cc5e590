#include "omr_engine/identity_reader.h"

#include "omr_engine/sheet_reader.h"

#include <gtest/gtest.h>

namespace kavrix::engine {
namespace {

// A digit grid whose columns are marked with `digits`; `faint` columns get a weaker mark.
BubbleGrid digitGrid(GridKind kind, int columns) {
    BubbleGrid grid;
    grid.kind = kind;
    grid.rows = 10;
    grid.columns = columns;
    grid.centresMm.resize(static_cast<size_t>(grid.rows * columns));
    for (int d = 0; d < 10; ++d) grid.symbols.push_back(std::to_string(d));
    return grid;
}

std::vector<float> marked(const BubbleGrid& grid, const std::string& digits, float level = 1.0f) {
    std::vector<float> levels(grid.centresMm.size(), 0.0f);
    for (size_t c = 0; c < digits.size(); ++c)
        if (digits[c] != ' ') levels[static_cast<size_t>((digits[c] - '0') * grid.columns) + c] = level;
    return levels;
}

// A foreign form's number grid read beside ten answer rows each firmly marked (raw darkness:
// paper 0.05, marks 0.85), with the blank-level calibration foreign forms get.
SheetReading readBesideFirmAnswers(const BubbleGrid& number, const std::vector<float>& numberDarkness) {
    BubbleGrid answers;
    answers.rows = 10;
    answers.columns = 5;
    answers.centresMm.resize(50);
    std::vector<float> answerDarkness(50, 0.05f);
    for (int r = 0; r < 10; ++r) answerDarkness[static_cast<size_t>(r * 5 + r % 5)] = 0.85f;
    SheetLayout layout;
    layout.grids = {answers, number};
    SheetSamples samples;
    samples.darkness = {answerDarkness, numberDarkness};
    SheetReaderParameters parameters;
    parameters.faintFromBlanks = true;
    return readSamples(layout, samples, {10, 5}, parameters);
}

TEST(IdentityReader, readsDigitsAndTrimsUnmarkedColumns) {
    const BubbleGrid grid = digitGrid(GridKind::studentNumber, 10);
    const IdentityReading r = readIdentity(grid, marked(grid, "123456    "));
    EXPECT_EQ(r.value, "123456");
    EXPECT_EQ(r.markedCount, 6);
    EXPECT_TRUE(r.suspectColumns.empty());
}

TEST(IdentityReader, anUnreadColumnInsideANumberIsDoubtful) {
    const BubbleGrid grid = digitGrid(GridKind::studentNumber, 8);
    const IdentityReading r = readIdentity(grid, marked(grid, "49 31   "));
    EXPECT_EQ(r.value, "49 31");
    EXPECT_EQ(r.suspectColumns, std::vector<int>{2});
}

TEST(IdentityReader, aDoubleMarkedColumnIsDoubtful) {
    const BubbleGrid grid = digitGrid(GridKind::studentNumber, 4);
    std::vector<float> levels = marked(grid, "1234");
    levels[static_cast<size_t>(7 * grid.columns + 2)] = 1.0f;  // a second mark in column 2
    EXPECT_EQ(readIdentity(grid, levels).suspectColumns, std::vector<int>{2});
}

TEST(IdentityReader, aTcNumberFailingItsCheckNamesItsWeakestColumns) {
    const BubbleGrid grid = digitGrid(GridKind::tcKimlikNo, 11);
    std::vector<float> levels = marked(grid, "10000000147");
    // Column 10 was marked lighter than the others, and column 3 too.
    levels[static_cast<size_t>(7 * grid.columns + 10)] = 0.6f;
    levels[static_cast<size_t>(0 * grid.columns + 3)] = 0.7f;
    const IdentityReading r = readIdentity(grid, levels);
    EXPECT_EQ(r.value, "10000000147");
    EXPECT_EQ(r.suspectColumns, (std::vector<int>{3, 10}));
}

// A foreign form's student-number grid read with its answers (raw darkness: paper 0.05, marks
// 0.85), "012" marked in its first columns, the rest left blank. Printed digits lift every blank
// a little; a flag must still mean a light mark.
struct OwnBlankCase {
    const char* name;
    float printedStep;  // raw darkness each row's printed digit adds over the row above
    float erasure;      // raw darkness of one blank bubble of column 4; 0: none
    std::vector<int> suspectColumns;
};

class IdentityFlags : public ::testing::TestWithParam<OwnBlankCase> {};

TEST_P(IdentityFlags, standAboveTheGridsOwnBlankLevel) {
    const OwnBlankCase& c = GetParam();
    const BubbleGrid number = digitGrid(GridKind::studentNumber, 10);
    std::vector<float> numberDarkness(100, 0.05f);
    for (int r = 0; r < 10; ++r)
        for (int col = 0; col < 10; ++col)
            numberDarkness[static_cast<size_t>(r * 10 + col)] = 0.05f + c.printedStep * static_cast<float>(r);
    for (int col = 0; col < 3; ++col) numberDarkness[static_cast<size_t>(col * 10 + col)] = 0.85f;
    if (c.erasure > 0.0f) numberDarkness[static_cast<size_t>(7 * 10 + 4)] = c.erasure;

    const SheetReading reading = readBesideFirmAnswers(number, numberDarkness);

    ASSERT_EQ(reading.identity.size(), 1u);
    EXPECT_EQ(reading.identity[0].value, "012");
    EXPECT_EQ(reading.identity[0].suspectColumns, c.suspectColumns);
}

INSTANTIATE_TEST_SUITE_P(Grids, IdentityFlags,
                         ::testing::Values(OwnBlankCase{"cleanPaper", 0.0f, 0.0f, {}},
                                           OwnBlankCase{"printedDigitsLiftTheBlanks", 0.02f, 0.0f, {}},
                                           OwnBlankCase{"lightMarkAboveThePrint", 0.02f, 0.45f, {4}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A foreign form whose number grid prints smaller bubbles than its answers: a digit filled as firmly
// as an answer reads lighter over its paper (raw 0.4 beside answers' 0.85, paper 0.05). With marks
// in enough columns the grid's own marks set its mark level; with too few, the answers' level stays
// and the light marks are left to a person.
struct OwnInkCase {
    const char* name;
    std::string digits;
    std::string value;
    std::vector<int> suspectColumns;
};

class IdentityInk : public ::testing::TestWithParam<OwnInkCase> {};

TEST_P(IdentityInk, comesFromTheGridsOwnMarks) {
    const OwnInkCase& c = GetParam();
    const BubbleGrid number = digitGrid(GridKind::studentNumber, 8);
    std::vector<float> numberDarkness(80, 0.05f);
    for (size_t col = 0; col < c.digits.size(); ++col)
        numberDarkness[static_cast<size_t>((c.digits[col] - '0') * 8) + col] = 0.4f;

    const SheetReading reading = readBesideFirmAnswers(number, numberDarkness);

    ASSERT_EQ(reading.identity.size(), 1u);
    EXPECT_EQ(reading.identity[0].value, c.value);
    EXPECT_EQ(reading.identity[0].suspectColumns, c.suspectColumns);
}

INSTANTIATE_TEST_SUITE_P(Grids, IdentityInk,
                         ::testing::Values(OwnInkCase{"smallBubblesReadLighter", "4071", "4071", {}},
                                           OwnInkCase{"tooFewMarksToTell", "40", "", {0, 1}},
                                           // One digit in every column tells the print from a mark no better.
                                           OwnInkCase{
                                               "oneDigitInEveryColumn", "77777777", "", {0, 1, 2, 3, 4, 5, 6, 7}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kavrix::engine
