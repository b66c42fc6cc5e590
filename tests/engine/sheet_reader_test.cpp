#include "omr_engine/sheet_reader.h"

#include "omr_engine/grid_alignment.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <set>

namespace kavrix::engine {
namespace {

BubbleGrid answerBlock(int firstQuestion, int rows, int columns) {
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
    void SetUp() override {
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

TEST_F(TwoBlocks, numbersQuestionsDownEachBlockAndFlagsDoubts) {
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

TEST_F(TwoBlocks, stopsAtTheExamsQuestionCountAndChoiceCount) {
    const SheetReading r = readSamples(layout, samples, {5, 3});
    EXPECT_EQ(r.choices.size(), 5u);
    // Question 4 is marked D, beyond three choices: no answer, but a look.
    EXPECT_EQ(r.choices[3], std::nullopt);
    ASSERT_EQ(r.suspects.size(), 1u);
    EXPECT_EQ(r.suspects[0].questionIndex, 3);
    EXPECT_EQ(r.suspects[0].levels.size(), 3u);
}

TEST_F(TwoBlocks, flagsEveryRowOfAnUnmatchedLayoutAlsoWithoutAQuestionCount) {
    ReadRequest request{0, 4};
    request.unmatchedLayout = true;
    const SheetReading r = readSamples(layout, samples, request);
    ASSERT_EQ(r.choices.size(), 12u);
    ASSERT_EQ(r.suspects.size(), 12u);
    for (int q = 0; q < 12; ++q) EXPECT_EQ(r.suspects[static_cast<size_t>(q)].questionIndex, q);
    EXPECT_EQ(r.suspects[7].doubt, Doubt::doubleMark);
}

// A drawn column of 40 questions, each marked (A, B, C, D, A, ...), where some rows are printed
// off the place the layout gives them: the page fit is wrong. A clean sheet stays unflagged.
struct MisplacedRowsCase {
    const char* name;
    std::set<int> shiftedRows;
    std::set<int> expectFlagged;
};

class MisplacedRows : public ::testing::TestWithParam<MisplacedRowsCase> {};

TEST_P(MisplacedRows, flagsTheQuestionsReadFromTheWrongSpot) {
    constexpr double pixelsPerMm = 4.0;
    constexpr int rows = 40;
    constexpr int columns = 4;
    constexpr float radiusMm = 2.0f;
    constexpr float pitchMm = 6.0f;
    // Beyond the reader's tolerance: 0.4 bubble radii. The shifted rows themselves read doubtful;
    // the rows printed in place are the ones a wrongly placed page would read silently.
    constexpr float shiftMm = 0.8f;
    BubbleGrid grid = answerBlock(0, rows, columns);
    grid.radiusMm = radiusMm;
    cv::Mat flat(static_cast<int>(std::lround((2 * 20 + rows * pitchMm) * pixelsPerMm)),
                 static_cast<int>(std::lround(80 * pixelsPerMm)), CV_8U, cv::Scalar(235));
    auto pixel = [&](cv::Point2f mm) {
        return cv::Point(static_cast<int>(std::lround(mm.x * pixelsPerMm)),
                         static_cast<int>(std::lround(mm.y * pixelsPerMm)));
    };
    const int radius = static_cast<int>(std::lround(radiusMm * pixelsPerMm));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const cv::Point2f mm(20 + c * pitchMm, 20 + r * pitchMm);
            grid.centresMm[static_cast<size_t>(r * columns + c)] = mm;
            const cv::Point2f printed = mm + cv::Point2f(GetParam().shiftedRows.count(r) ? shiftMm : 0.0f, 0.0f);
            cv::circle(flat, pixel(printed), radius, cv::Scalar(90), 1, cv::LINE_AA);
            if (c == r % columns) cv::circle(flat, pixel(printed), radius - 1, cv::Scalar(40), cv::FILLED, cv::LINE_AA);
        }
    SheetLayout layout;
    layout.pageMm = {80, 2 * 20 + rows * pitchMm};
    layout.grids = {grid};

    const SheetLayout aligned = alignGrids(flat, pixelsPerMm, layout);
    const SheetReading reading = readSamples(aligned, sampleBubbles(flat, pixelsPerMm, aligned), {rows, columns});
    std::set<int> flagged;
    for (const SuspectQuestion& s : reading.suspects) flagged.insert(s.questionIndex);
    EXPECT_EQ(flagged, GetParam().expectFlagged);
    // Whatever is not flagged was read right.
    ASSERT_EQ(reading.choices.size(), static_cast<size_t>(rows));
    for (int q = 0; q < rows; ++q)
        if (!flagged.count(q)) {
            EXPECT_EQ(reading.choices[static_cast<size_t>(q)], q % columns) << "question " << q;
        }
}

std::set<int> allQuestions() {
    std::set<int> all;
    for (int q = 0; q < 40; ++q) all.insert(q);
    return all;
}

INSTANTIATE_TEST_SUITE_P(Rows, MisplacedRows,
                         ::testing::Values(MisplacedRowsCase{"placed", {}, {}},
                                           MisplacedRowsCase{"page_off", {0, 1, 2, 3, 4, 5, 6, 7}, allQuestions()}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kavrix::engine

namespace kavrix::engine {
namespace {

// One block of 12 five-choice rows, rows 0..9 marked (choice row % 5), rows 10 and 11 blank, on
// a form read without our code. `tintedRows` are printed shaded: every bubble of them reads darker.
struct ShadedRowsCase {
    const char* name;
    std::vector<int> tintedRows;
    std::set<int> flagged;
};

class ShadedRows : public ::testing::TestWithParam<ShadedRowsCase> {};

TEST_P(ShadedRows, takesAShadedRowsBlankLevelAsItsOwn) {
    const ShadedRowsCase& c = GetParam();
    SheetLayout layout;
    layout.grids = {answerBlock(0, 12, 5)};
    std::vector<float> darkness(60, 0.05f);
    for (int r : c.tintedRows)
        for (int k = 0; k < 5; ++k) darkness[static_cast<size_t>(r * 5 + k)] = 0.35f + 0.01f * static_cast<float>(k);
    for (int r = 0; r < 10; ++r) darkness[static_cast<size_t>(r * 5 + r % 5)] = 0.85f;
    SheetSamples samples;
    samples.darkness = {darkness};
    SheetReaderParameters parameters;
    parameters.faintFromBlanks = true;

    const SheetReading reading = readSamples(layout, samples, {12, 5}, parameters);

    ASSERT_EQ(reading.choices.size(), 12u);
    for (int r = 0; r < 10; ++r) EXPECT_EQ(reading.choices[static_cast<size_t>(r)], r % 5) << "row " << r;
    EXPECT_EQ(reading.choices[10], std::nullopt);
    EXPECT_EQ(reading.choices[11], std::nullopt);
    std::set<int> flagged;
    for (const SuspectQuestion& s : reading.suspects) flagged.insert(s.questionIndex);
    EXPECT_EQ(flagged, c.flagged);
}

INSTANTIATE_TEST_SUITE_P(Rows, ShadedRows,
                         ::testing::Values(ShadedRowsCase{"plain", {}, {}},
                                           ShadedRowsCase{"alternate_rows_shaded", {1, 3, 5, 7, 9, 11}, {}},
                                           // A single evenly darkened row is no print pattern: a person looks.
                                           ShadedRowsCase{"one_even_faint_row", {10}, {10}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kavrix::engine

namespace kavrix::engine {
namespace {

// The same block with its two unmarked rows drawn per case (raw darkness; paper 0.05, marks 0.85).
struct UnmarkedRowCase {
    const char* name;
    std::vector<float> row;
    bool flagged;
    std::optional<int> choice = std::nullopt;
};

class UnmarkedRow : public ::testing::TestWithParam<UnmarkedRowCase> {};

TEST_P(UnmarkedRow, flagsOnlyWhatStandsAboveTheRowsOwnBlankLevel) {
    const UnmarkedRowCase& c = GetParam();
    SheetLayout layout;
    layout.grids = {answerBlock(0, 12, 5)};
    std::vector<float> darkness(60, 0.05f);
    for (int r = 0; r < 10; ++r) darkness[static_cast<size_t>(r * 5 + r % 5)] = 0.85f;
    std::copy(c.row.begin(), c.row.end(), darkness.begin() + 55);
    SheetSamples samples;
    samples.darkness = {darkness};
    SheetReaderParameters parameters;
    parameters.faintFromBlanks = true;

    const SheetReading reading = readSamples(layout, samples, {12, 5}, parameters);

    ASSERT_EQ(reading.choices.size(), 12u);
    EXPECT_EQ(reading.choices[11], c.choice);
    const bool flagged = std::any_of(reading.suspects.begin(), reading.suspects.end(),
                                     [](const SuspectQuestion& s) { return s.questionIndex == 11; });
    EXPECT_EQ(flagged, c.flagged);
}

INSTANTIATE_TEST_SUITE_P(Rows, UnmarkedRow,
                         ::testing::Values(UnmarkedRowCase{"clean", {0.05f, 0.05f, 0.05f, 0.05f, 0.05f}, false},
                                           // Printed a little darker as a whole, one letter darker still.
                                           UnmarkedRowCase{"darker_row", {0.1f, 0.11f, 0.11f, 0.12f, 0.17f}, false},
                                           UnmarkedRowCase{"erased_mark", {0.05f, 0.05f, 0.1f, 0.05f, 0.05f}, false},
                                           UnmarkedRowCase{"light_mark", {0.05f, 0.05f, 0.17f, 0.05f, 0.05f}, true},
                                           // Alone in its row and well clear of blank: offered as the answer.
                                           UnmarkedRowCase{"light_fill", {0.05f, 0.05f, 0.2f, 0.05f, 0.05f}, true, 2},
                                           UnmarkedRowCase{
                                               "fuller_light_fill", {0.05f, 0.05f, 0.3f, 0.05f, 0.05f}, true, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kavrix::engine

namespace kavrix::engine {
namespace {

// Two blocks of 12 five-choice rows, each marked (choice row % 5) in rows 0..9; the second
// block's last column reads `shadedColumn` in every blank bubble (a scan darkening to one edge).
struct BlockColumnCase {
    const char* name;
    float shadedColumn;
    std::set<int> flagged;
};

class BlockColumn : public ::testing::TestWithParam<BlockColumnCase> {};

TEST_P(BlockColumn, takesEachBlocksPaperLevelPerColumn) {
    const BlockColumnCase& c = GetParam();
    SheetLayout layout;
    layout.grids = {answerBlock(0, 12, 5), answerBlock(12, 12, 5)};
    SheetSamples samples;
    for (int g = 0; g < 2; ++g) {
        std::vector<float> darkness(60, 0.05f);
        if (g == 1)
            for (int r = 0; r < 12; ++r) darkness[static_cast<size_t>(r * 5 + 4)] = c.shadedColumn;
        for (int r = 0; r < 10; ++r) darkness[static_cast<size_t>(r * 5 + r % 5)] = 0.85f;
        samples.darkness.push_back(darkness);
    }
    SheetReaderParameters parameters;
    parameters.faintFromBlanks = true;

    const SheetReading reading = readSamples(layout, samples, {24, 5}, parameters);

    ASSERT_EQ(reading.choices.size(), 24u);
    for (int q = 0; q < 24; ++q) {
        const int r = q % 12;
        EXPECT_EQ(reading.choices[static_cast<size_t>(q)], r < 10 ? std::optional<int>(r % 5) : std::nullopt)
            << "question " << q;
    }
    std::set<int> flagged;
    for (const SuspectQuestion& s : reading.suspects) flagged.insert(s.questionIndex);
    EXPECT_EQ(flagged, c.flagged);
}

INSTANTIATE_TEST_SUITE_P(Blocks, BlockColumn,
                         ::testing::Values(BlockColumnCase{"even_paper", 0.05f, {}},
                                           BlockColumnCase{"one_column_darker_in_one_block", 0.35f, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kavrix::engine

namespace kavrix::engine {
namespace {

// A blank form read without our code, four blocks of 25 rows printed shaded in turn (paper 0.07,
// tint 0.19); the last row of each block reads 0.25, where the block's edge meets white paper.
// With no mark anywhere, the tint must not become the sheet's mark level.
TEST(BlankShadedForm, staysBlankAndUnflagged) {
    SheetLayout layout;
    SheetSamples samples;
    for (int b = 0; b < 4; ++b) {
        layout.grids.push_back(answerBlock(b * 25, 25, 5));
        std::vector<float> darkness(125, 0.07f);
        for (int r = 0; r < 25; r += 2)
            for (int c = 0; c < 5; ++c)
                darkness[static_cast<size_t>(r * 5 + c)] = (r == 24 ? 0.25f : 0.19f) + 0.005f * static_cast<float>(c);
        samples.darkness.push_back(darkness);
    }
    SheetReaderParameters parameters;
    parameters.faintFromBlanks = true;

    const SheetReading reading = readSamples(layout, samples, {100, 5}, parameters);

    ASSERT_EQ(reading.choices.size(), 100u);
    for (const std::optional<int>& choice : reading.choices) EXPECT_EQ(choice, std::nullopt);
    EXPECT_TRUE(reading.suspects.empty());
}

}  // namespace
}  // namespace kavrix::engine

namespace kavrix::engine {
namespace {

// A two-choice form read without our code (paper 0.05, marks 0.85): each row's blank level is its
// lighter bubble, never its mark. Taking the darker of two as the row's blank took a tenth of a
// mark off every mark, and a light one (half a mark and a little) fell to a faint doubt.
TEST(TwoChoiceRows, keepALightMarkAtItsLevel) {
    SheetLayout layout;
    layout.grids = {answerBlock(0, 30, 2)};
    std::vector<float> darkness(60, 0.05f);
    for (int r = 0; r < 28; ++r) darkness[static_cast<size_t>(r * 2 + r % 2)] = 0.85f;
    darkness[28 * 2] = 0.05f + 0.58f * 0.8f;
    SheetSamples samples;
    samples.darkness = {darkness};
    SheetReaderParameters parameters;
    parameters.faintFromBlanks = true;

    const SheetReading reading = readSamples(layout, samples, {30, 2}, parameters);

    ASSERT_EQ(reading.choices.size(), 30u);
    EXPECT_EQ(reading.choices[28], 0);
    EXPECT_EQ(reading.choices[29], std::nullopt);
    EXPECT_TRUE(reading.suspects.empty());
}

}  // namespace
}  // namespace kavrix::engine

namespace kavrix::engine {
namespace {

// A true/false form of 24 two-choice rows read without our code: odd rows printed shaded (both
// bubbles read `tint` when blank), paper 0.02, marks 0.8 in rows 0..19 (A, A, B, B, ...: both letters on plain
// and on shaded rows). Row 20
// (plain) holds a light whole fill of A, row 21 (shaded) one of B; rows 22 and 23 are blank.
struct TwoChoiceCase {
    const char* name;
    float tint;
    float light;
};

class TwoChoiceLightMark : public ::testing::TestWithParam<TwoChoiceCase> {};

TEST_P(TwoChoiceLightMark, neverReadsALightFillAsAConfidentBlank) {
    const TwoChoiceCase& c = GetParam();
    SheetLayout layout;
    layout.grids = {answerBlock(0, 24, 2)};
    std::vector<float> darkness(48, 0.02f);
    for (int r = 1; r < 24; r += 2)
        darkness[static_cast<size_t>(r * 2)] = darkness[static_cast<size_t>(r * 2 + 1)] = c.tint;
    for (int r = 0; r < 20; ++r) darkness[static_cast<size_t>(r * 2 + r / 2 % 2)] = 0.8f;
    darkness[20 * 2] = c.light;
    darkness[21 * 2 + 1] = c.tint + c.light;
    SheetSamples samples;
    samples.darkness = {darkness};
    SheetReaderParameters parameters;
    parameters.faintFromBlanks = true;

    const SheetReading reading = readSamples(layout, samples, {24, 2}, parameters);

    ASSERT_EQ(reading.choices.size(), 24u);
    std::set<int> flagged;
    for (const SuspectQuestion& s : reading.suspects) flagged.insert(s.questionIndex);
    for (int r = 0; r < 20; ++r) EXPECT_EQ(reading.choices[static_cast<size_t>(r)], r / 2 % 2) << "row " << r;
    for (int r : {20, 21})
        EXPECT_TRUE(reading.choices[static_cast<size_t>(r)] == r % 2 || flagged.contains(r)) << "row " << r;
    for (int r : {22, 23}) {
        EXPECT_EQ(reading.choices[static_cast<size_t>(r)], std::nullopt) << "row " << r;
        EXPECT_FALSE(flagged.contains(r)) << "row " << r;
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, TwoChoiceLightMark,
                         ::testing::Values(TwoChoiceCase{"plain_rows", 0.02f, 0.12f},
                                           TwoChoiceCase{"shaded_rows", 0.15f, 0.12f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kavrix::engine

namespace kavrix::engine {
namespace {

// A block of 30 five-choice rows on noisy print (paper 0.05, marks 0.85 in rows 0..14): every
// blank row reads two of its letters darker (0.2 and 0.19, in other columns each row), which
// lifts the sheet's faint level. Row 29 holds a fill of `light` above paper in B.
struct NoisyPrintCase {
    const char* name;
    float light;
    bool flagged;
};

class NoisyPrint : public ::testing::TestWithParam<NoisyPrintCase> {};

TEST_P(NoisyPrint, flagsALightFillAloneInItsRowBelowTheFaintLevel) {
    const NoisyPrintCase& c = GetParam();
    SheetLayout layout;
    layout.grids = {answerBlock(0, 30, 5)};
    std::vector<float> darkness(150, 0.05f);
    for (int r = 0; r < 15; ++r) darkness[static_cast<size_t>(r * 5 + r % 5)] = 0.85f;
    for (int r = 15; r < 29; ++r) {
        darkness[static_cast<size_t>(r * 5 + r % 5)] = 0.2f;
        darkness[static_cast<size_t>(r * 5 + (r + 2) % 5)] = 0.19f;
    }
    darkness[29 * 5 + 1] = 0.05f + c.light;
    SheetSamples samples;
    samples.darkness = {darkness};
    SheetReaderParameters parameters;
    parameters.faintFromBlanks = true;

    const SheetReading reading = readSamples(layout, samples, {30, 5}, parameters);

    ASSERT_EQ(reading.choices.size(), 30u);
    for (int r = 0; r < 15; ++r) EXPECT_EQ(reading.choices[static_cast<size_t>(r)], r % 5) << "row " << r;
    std::set<int> flagged;
    for (const SuspectQuestion& s : reading.suspects) flagged.insert(s.questionIndex);
    EXPECT_EQ(flagged, c.flagged ? std::set<int>{29} : std::set<int>{});
}

INSTANTIATE_TEST_SUITE_P(Rows, NoisyPrint,
                         ::testing::Values(NoisyPrintCase{"noise_only", 0.0f, false},
                                           NoisyPrintCase{"light_fill", 0.15f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kavrix::engine

namespace kavrix::engine {
namespace {

// Three blocks of a true/false form read without our code (darkness as a scan reads it, the same
// over clean paper):
// every other row printed shaded (both bubbles 0.17 when blank), plain paper 0.01, marks 0.6 to
// 0.85. In the last block most plain rows are marked in A, so the A column's blank bubbles are
// mostly shaded ones and its estimated blank level takes up the tint. Question 22 (that block,
// plain row) holds a light fill of A at 0.15.
TEST(ShadedBlock, neverReadsALightFillBesideShadedRowsAsAConfidentBlank) {
    const std::vector<std::vector<float>> blocks = {
        {0.01f, 0.69f, 0.79f, 0.17f, 0.01f, 0.69f, 0.17f, 0.31f, 0.67f, 0.01f,
         0.77f, 0.17f, 0.66f, 0.01f, 0.77f, 0.17f, 0.64f, 0.01f, 0.17f, 0.82f},
        {0.74f, 0.67f, 0.71f, 0.17f, 0.70f, 0.01f, 0.77f, 0.17f, 0.68f, 0.01f,
         0.33f, 0.17f, 0.01f, 0.22f, 0.74f, 0.17f, 0.01f, 0.73f, 0.84f, 0.80f},
        {0.64f, 0.67f, 0.17f, 0.17f, 0.15f, 0.01f, 0.80f, 0.16f, 0.79f, 0.01f,
         0.11f, 0.74f, 0.69f, 0.01f, 0.11f, 0.82f, 0.01f, 0.01f, 0.17f, 0.17f},
    };
    SheetLayout layout;
    SheetSamples samples;
    for (int b = 0; b < 3; ++b) {
        layout.grids.push_back(answerBlock(b * 10, 10, 2));
        samples.darkness.push_back(blocks[static_cast<size_t>(b)]);
        samples.overCleanPaper.push_back(blocks[static_cast<size_t>(b)]);
    }
    SheetReaderParameters parameters;
    parameters.faintFromBlanks = true;

    const SheetReading reading = readSamples(layout, samples, {30, 2}, parameters);

    ASSERT_EQ(reading.choices.size(), 30u);
    std::set<int> flagged;
    for (const SuspectQuestion& s : reading.suspects) flagged.insert(s.questionIndex);
    EXPECT_TRUE(reading.choices[22] == 0 || flagged.contains(22));
    // A plain blank row of that block stays blank and unflagged.
    EXPECT_EQ(reading.choices[28], std::nullopt);
    EXPECT_FALSE(flagged.contains(28));
}

}  // namespace
}  // namespace kavrix::engine

namespace kavrix::engine {
namespace {

// A photo whose page is noisy: in every fifth marked row a blank bubble reads a quarter of a mark
// (a shadow's edge, a glare), so the sheet's faint level rises to 0.3. A light fill standing a
// mark's separation above the rest of its own clean row is still offered as the answer; a lighter
// one only shown to a person (raw darkness; paper 0.05, marks 0.85).
struct NoisyPageCase {
    const char* name;
    float fill;
    std::optional<int> choice;
};

class NoisyPage : public ::testing::TestWithParam<NoisyPageCase> {};

TEST_P(NoisyPage, offersALightFillClearOfItsOwnRow) {
    const NoisyPageCase& c = GetParam();
    constexpr int rows = 40, columns = 5;
    SheetLayout layout;
    layout.grids = {answerBlock(0, rows, columns)};
    std::vector<float> darkness(rows * columns, 0.05f);
    for (int r = 0; r < 30; ++r) {
        darkness[static_cast<size_t>(r * columns + r % columns)] = 0.85f;
        if (r % 5 == 0) darkness[static_cast<size_t>(r * columns + (r / 5 + 1) % columns)] = 0.25f;
    }
    darkness[static_cast<size_t>((rows - 1) * columns + 2)] = c.fill;
    SheetSamples samples;
    samples.darkness = {darkness};
    SheetReaderParameters parameters;
    parameters.faintFromBlanks = true;

    const SheetReading reading = readSamples(layout, samples, {rows, columns}, parameters);

    ASSERT_EQ(reading.choices.size(), static_cast<size_t>(rows));
    EXPECT_EQ(reading.choices.back(), c.choice);
    const auto flagged = std::find_if(reading.suspects.begin(), reading.suspects.end(),
                                      [](const SuspectQuestion& s) { return s.questionIndex == rows - 1; });
    ASSERT_NE(flagged, reading.suspects.end());
    EXPECT_EQ(flagged->candidates, std::vector<int>{2});
}

INSTANTIATE_TEST_SUITE_P(Rows, NoisyPage,
                         ::testing::Values(NoisyPageCase{"light_fill", 0.05f + 0.26f * 0.8f, 2},
                                           NoisyPageCase{"erasure", 0.05f + 0.15f * 0.8f, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kavrix::engine

namespace kavrix::engine {
namespace {

// A student number grid of our own form, as its blank bubbles read: each digit has its own ink
// (an 8 darker than a 1) and the outer columns stand beside clean paper, so they read darker than
// the middle of the grid, whose paper level takes up the rings' print.
struct IdentityMarkCase {
    const char* name;
    std::vector<std::pair<int, float>> marks;  // (column, raw darkness over its blank) of row 7
    std::string value;
    std::vector<int> suspectColumns;
};

class OwnIdentityGrid : public ::testing::TestWithParam<IdentityMarkCase> {};

TEST_P(OwnIdentityGrid, takesEachSymbolsBlankLevelFromItsRow) {
    constexpr int digits = 10, columns = 10;
    BubbleGrid number;
    number.kind = GridKind::studentNumber;
    number.rows = digits;
    number.columns = columns;
    number.centresMm.resize(static_cast<size_t>(digits * columns));
    for (int d = 0; d < digits; ++d) number.symbols.push_back(std::to_string(d));
    SheetLayout layout;
    layout.grids = {answerBlock(0, 6, 4), number};
    SheetSamples samples;
    samples.darkness.push_back(std::vector<float>(24, 0.01f));
    std::vector<float> darkness;
    for (int r = 0; r < digits; ++r)
        for (int c = 0; c < columns; ++c)
            darkness.push_back(0.01f * static_cast<float>(r % 5) + (c == 0 || c == columns - 1 ? 0.04f : 0.0f));
    for (const auto& [column, over] : GetParam().marks) darkness[static_cast<size_t>(7 * columns + column)] += over;
    samples.darkness.push_back(darkness);

    const SheetReading reading = readSamples(layout, samples, {6, 4});
    ASSERT_EQ(reading.identity.size(), 1u);
    EXPECT_EQ(reading.identity[0].value, GetParam().value);
    EXPECT_EQ(reading.identity[0].suspectColumns, GetParam().suspectColumns);
}

// A faint mark (0.05 over its blank bubble, a tenth of a mark) is flagged in the middle as at the edge.
INSTANTIATE_TEST_SUITE_P(Marks, OwnIdentityGrid,
                         ::testing::Values(IdentityMarkCase{"blank", {}, "", {}},
                                           IdentityMarkCase{"faintInTheMiddle", {{4, 0.05f}}, "", {4}},
                                           IdentityMarkCase{"faintAtTheEdge", {{0, 0.05f}}, "", {0}},
                                           IdentityMarkCase{"oneDigitMarked", {{3, 0.5f}}, "7", {}},
                                           IdentityMarkCase{"theSameDigitInEveryColumn",
                                                            {{0, 0.5f},
                                                             {1, 0.5f},
                                                             {2, 0.5f},
                                                             {3, 0.5f},
                                                             {4, 0.5f},
                                                             {5, 0.5f},
                                                             {6, 0.5f},
                                                             {7, 0.5f},
                                                             {8, 0.5f},
                                                             {9, 0.5f}},
                                                            "7777777777",
                                                            {}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kavrix::engine
