// Layouts discovered on forms drawn by the foreign form generator, checked against where the
// generator printed each question: numbering, bubble shape and grids that are no answers.
#include "omr_engine/engine_run.h"
#include "omr_engine/grid_discovery.h"
#include "omr_engine/sheet_locator.h"

#include <foreign_forms/design_catalog.h>
#include <foreign_forms/foreign_sheet.h>
#include <foreign_forms/random_design.h>

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <optional>

namespace kavrix::engine {
namespace {

cv::Point2d mapped(const cv::Matx33d& h, cv::Point2d p) {
    const cv::Vec3d v = h * cv::Vec3d(p.x, p.y, 1.0);
    return {v[0] / v[2], v[1] / v[2]};
}

struct DesignCase {
    const char* design;
    bool numberingRead;  // the blocks' order must come from their printed numbers
};

// Every asked question's first bubble where the generator printed it, the printed page mapped
// onto `grey` by `printedMmToGrey`.
void expectEveryQuestionWherePrinted(const foreign::ForeignSheet& sheet, const cv::Mat& grey, int asked,
                                     std::optional<bool> numberingRead, const cv::Matx33d& printedMmToGrey) {
    const auto found = discoverLayout(grey, {asked, sheet.design.choices});
    ASSERT_FALSE(failed(found)) << std::get<EngineFailure>(found).detail;
    const SheetLayout& layout = std::get<SheetLayout>(found);
    if (numberingRead) EXPECT_EQ(layout.numberingRead, *numberingRead);
    std::vector<const BubbleGrid*> blocks;
    for (const BubbleGrid& grid : layout.grids)
        if (grid.kind == GridKind::answers) blocks.push_back(&grid);
    std::stable_sort(blocks.begin(), blocks.end(), [](auto a, auto b) { return a->firstQuestion < b->firstQuestion; });
    const double pxPerMm = grey.cols / layout.pageMm.width;
    const double bubbleHeight =
        cv::norm(mapped(printedMmToGrey, {0, sheet.design.bubbleHeightMm}) - mapped(printedMmToGrey, {0, 0}));
    int q = 0;
    for (const BubbleGrid* block : blocks)
        for (int r = 0; r < block->rows && q < asked; ++r, ++q) {
            const cv::Point2d seen = cv::Point2d(block->centre(r, 0)) * pxPerMm;
            const auto& printed = sheet.layout.questions[static_cast<size_t>(q)].front().centre;
            const cv::Point2d truth = mapped(printedMmToGrey, {printed.x, printed.y});
            ASSERT_LT(cv::norm(seen - truth), bubbleHeight / 2) << "question " << q + 1;
        }
    EXPECT_EQ(q, asked);
}

// The sheet as drawn, before any capture.
const cv::Matx33d drawnMmToPixels = cv::Matx33d::diag({foreign::kDrawDpi / 25.4, foreign::kDrawDpi / 25.4, 1.0});

std::optional<foreign::ForeignSheet> drawnSheet(const char* name) {
    const auto design = foreign::foreignDesign(name);
    if (!design) return std::nullopt;
    foreign::SheetRequest request;
    request.seed = 4242;
    request.askedQuestions = design->maxAskedQuestions;
    return foreign::makeForeignSheet(*design, request);
}

class DesignedLayout : public ::testing::TestWithParam<DesignCase> {};

// Blocks stacked down a column numbered down it, numbers across a band, ovals found at their own
// shape, a digit grid of as many columns as the choices not taken for answers.
TEST_P(DesignedLayout, putsEveryQuestionWhereTheFormPrintsIt) {
    const DesignCase& c = GetParam();
    const auto sheet = drawnSheet(c.design);
    ASSERT_TRUE(sheet.has_value());
    cv::Mat grey;
    cv::cvtColor(sheet->markedSheet, grey, cv::COLOR_BGR2GRAY);
    expectEveryQuestionWherePrinted(*sheet, grey, sheet->design.maxAskedQuestions, c.numberingRead, drawnMmToPixels);
}

// The questions' rings painted over, as a shadow's edge or a fold loses them.
void paintOver(cv::Mat& grey, const foreign::ForeignSheet& sheet, std::initializer_list<int> questions) {
    const double printPxPerMm = foreign::kDrawDpi / 25.4;
    for (const int q : questions)
        for (const auto& bubble : sheet.layout.questions[static_cast<size_t>(q)])
            cv::ellipse(
                grey, cv::Point(cv::Point2d(bubble.centre.x, bubble.centre.y) * printPxPerMm),
                cv::Size(cv::Size2d(sheet.design.bubbleWidthMm, sheet.design.bubbleHeightMm) * printPxPerMm * 0.65), 0,
                0, 360, cv::Scalar(255), cv::FILLED);
}

// A block whose first row of rings is lost keeps the numbers of every row after it.
TEST(DesignedLayout, restoresABlocksLostFirstRow) {
    const auto sheet = drawnSheet("ring-grid75");
    ASSERT_TRUE(sheet.has_value());
    cv::Mat grey;
    cv::cvtColor(sheet->markedSheet, grey, cv::COLOR_BGR2GRAY);
    const int firstOfFourthBlock = 45;
    paintOver(grey, *sheet, {firstOfFourthBlock});
    expectEveryQuestionWherePrinted(*sheet, grey, sheet->design.maxAskedQuestions, false, drawnMmToPixels);
}

// A block whose last row of rings is lost (a shadow's edge across it) ends on its neighbours'
// line again: the numbers of the blocks after it do not shift.
TEST(DesignedLayout, restoresABlocksLostLastRow) {
    const auto sheet = drawnSheet("pink-columns100");
    ASSERT_TRUE(sheet.has_value());
    cv::Mat grey;
    cv::cvtColor(sheet->markedSheet, grey, cv::COLOR_BGR2GRAY);
    const int lastOfSecondBlock = 49;
    paintOver(grey, *sheet, {lastOfSecondBlock});
    expectEveryQuestionWherePrinted(*sheet, grey, sheet->design.maxAskedQuestions, false, drawnMmToPixels);
}

// Numbered across a band, a block losing its last two rows (questions 12 and 15) gets them back
// at the lines its neighbours print: the numbers after them do not shift.
TEST(DesignedLayout, restoresTwoLostLastRowsOfABandNumberedAcross) {
    const auto sheet = drawnSheet("oval-across90");
    ASSERT_TRUE(sheet.has_value());
    cv::Mat grey;
    cv::cvtColor(sheet->markedSheet, grey, cv::COLOR_BGR2GRAY);
    paintOver(grey, *sheet, {11, 14});
    expectEveryQuestionWherePrinted(*sheet, grey, sheet->design.maxAskedQuestions, true, drawnMmToPixels);
}

INSTANTIATE_TEST_SUITE_P(Designs, DesignedLayout,
                         ::testing::Values(DesignCase{"boxes120", true}, DesignCase{"timing120", true},
                                           DesignCase{"red-six50", false}, DesignCase{"ring-grid75", false},
                                           // Numbered across each band: question 1, 2, 3 side by side.
                                           DesignCase{"oval-across90", true}),
                         [](const auto& info) {
                             std::string name = info.param.design;
                             std::erase(name, '-');
                             return name;
                         });

class DigitGrid : public ::testing::TestWithParam<const char*> {};

// A student number grid of as many columns as the form's numbers have digits, not only ten, is
// found with its ten digit rows.
TEST_P(DigitGrid, isFoundWithTheFormsOwnColumnCount) {
    const auto sheet = drawnSheet(GetParam());
    ASSERT_TRUE(sheet.has_value());
    cv::Mat grey;
    cv::cvtColor(sheet->markedSheet, grey, cv::COLOR_BGR2GRAY);
    const auto found = discoverLayout(grey, {sheet->design.maxAskedQuestions, sheet->design.choices});
    ASSERT_FALSE(failed(found)) << std::get<EngineFailure>(found).detail;
    std::vector<std::pair<int, int>> digitGrids;  // columns, rows
    for (const BubbleGrid& grid : std::get<SheetLayout>(found).grids)
        if (grid.kind == GridKind::studentNumber) digitGrids.emplace_back(grid.columns, grid.rows);
    EXPECT_EQ(digitGrids, (std::vector<std::pair<int, int>>{{sheet->design.identity.studentDigits, 10}}));
}

INSTANTIATE_TEST_SUITE_P(Designs, DigitGrid, ::testing::Values("boxes120", "red-six50", "timing120", "oval-across90"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });

struct ScannedCase {
    const char* name;
    const char* design;  // empty: the corpus's random design of that seed and index
    uint64_t seed;
    int index;
};

class ScannedLayout : public ::testing::TestWithParam<ScannedCase> {};

// Scans of sheets, seen at the size the engine looks for a form at, whose layout was lost before:
// bold two-digit numbers on tinted rows taken for bubbles continuing the rows, blocks side by side
// a little more than a pitch apart, numbers down columns of blocks that only two rows tell apart
// from numbers along the bands, blocks stacked a fifth of a pitch further apart than their rows,
// numbers down columns of blocks all of two digits (only the digits' shapes tell the order).
TEST_P(ScannedLayout, putsEveryAskedQuestionWhereTheFormPrintsIt) {
    const ScannedCase& c = GetParam();
    const auto design = *c.design ? foreign::foreignDesign(c.design) : foreign::randomDesign(c.seed, c.index);
    ASSERT_TRUE(design.has_value());
    foreign::SheetRequest request;
    request.seed = c.seed;
    request.index = c.index;
    const auto sheet = foreign::makeForeignSheet(*design, request);
    ASSERT_TRUE(sheet.has_value());
    const cv::Mat grey = cv::imdecode(sheet->fileBytes, cv::IMREAD_GRAYSCALE);
    ASSERT_FALSE(grey.empty());
    const EngineParameters engine;
    cv::Matx33d imageToFlat;
    const cv::Mat flat =
        warpQuad(grey, guessPaper(grey, std::nullopt, engine.locator).corners, engine.detectFlatLongSide, &imageToFlat);
    imageToFlat = imageToFlat.inv();
    std::vector<cv::Point2f> paper, corners;
    for (const cv::Point2d& p : std::vector<cv::Point2d>{
             {0, 0}, {design->paper.width, 0}, {design->paper.width, design->paper.height}, {0, design->paper.height}})
        paper.emplace_back(p);
    for (const cv::Point2d& p : sheet->capture.paperCorners) corners.emplace_back(p);
    const cv::Matx33d paperToImage(cv::getPerspectiveTransform(paper, corners));
    expectEveryQuestionWherePrinted(*sheet, flat, sheet->truth["questions"].get<int>(), std::nullopt,
                                    imageToFlat * paperToImage);
}

INSTANTIATE_TEST_SUITE_P(Scans, ScannedLayout,
                         ::testing::Values(ScannedCase{"boldNumbersOnTintedRows", "timing120", 4242, 15},
                                           ScannedCase{"blocksCloseSideBySide", "", 4242, 17},
                                           ScannedCase{"numbersDownColumnsOfBlocks", "", 4242, 89},
                                           ScannedCase{"blocksStackedALittleApart", "", 99, 89},
                                           ScannedCase{"numbersOfOneLengthReadByShape", "", 31337, 17}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kavrix::engine
