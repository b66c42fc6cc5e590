#include "omr_engine/sheet_reader.h"

#include <gtest/gtest.h>

namespace kavrix::engine {
namespace {

BubbleGrid answerBlock(int firstQuestion, int rows, int columns)
{
    BubbleGrid grid;
    grid.name = "Cevaplar";
    grid.firstQuestion = firstQuestion;
    grid.rows = rows;
    grid.columns = columns;
    grid.centresMm.resize(static_cast<size_t>(rows * columns));
    return grid;
}

// Two blocks of 6 questions: marks A, B, C, ... with question 8 double-marked and question 3 blank.
struct TwoBlocks : ::testing::Test {
    void SetUp() override
    {
        layout.grids = {answerBlock(0, 6, 4), answerBlock(6, 6, 4)};
        for (int g = 0; g < 2; ++g) {
            std::vector<float> darkness(24, 0.05f);
            for (int r = 0; r < 6; ++r) {
                const int q = g * 6 + r;
                if (q != 2) darkness[static_cast<size_t>(r * 4 + q % 4)] = 0.7f;
                if (q == 7) darkness[static_cast<size_t>(r * 4 + (q + 1) % 4)] = 0.7f;
            }
            samples.darkness.push_back(darkness);
        }
    }
    SheetLayout layout;
    SheetSamples samples;
};

TEST_F(TwoBlocks, numbersQuestionsDownEachBlockAndFlagsDoubts)
{
    const SheetReading r = readSamples(layout, samples, {12, 4});
    ASSERT_EQ(r.choices.size(), 12u);
    EXPECT_EQ(r.choices[0], 0);
    EXPECT_EQ(r.choices[2], std::nullopt);
    EXPECT_EQ(r.choices[6], 2);
    EXPECT_EQ(r.choices[7], std::nullopt);
    ASSERT_EQ(r.suspects.size(), 1u);
    EXPECT_EQ(r.suspects[0].questionIndex, 7);
    EXPECT_EQ(r.suspects[0].doubt, Doubt::doubleMark);
    EXPECT_EQ(r.suspects[0].levels.size(), 4u);
    ASSERT_EQ(r.sections.size(), 1u);
    EXPECT_EQ(r.sections[0].choices.size(), 12u);
}

TEST_F(TwoBlocks, stopsAtTheExamsQuestionCountAndChoiceCount)
{
    const SheetReading r = readSamples(layout, samples, {5, 3});
    EXPECT_EQ(r.choices.size(), 5u);
    // Question 4 is marked D, beyond three choices: no answer, but a look.
    EXPECT_EQ(r.choices[3], std::nullopt);
    ASSERT_EQ(r.suspects.size(), 1u);
    EXPECT_EQ(r.suspects[0].questionIndex, 3);
    EXPECT_EQ(r.suspects[0].levels.size(), 3u);
}

}  // namespace
}  // namespace kavrix::engine
