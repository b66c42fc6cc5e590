// Layouts discovered on forms drawn by the foreign form generator, checked against where the
// generator printed each question: numbering, bubble shape and grids that are no answers.
#include "omr_engine/grid_discovery.h"

#include <foreign_forms/design_catalog.h>
#include <foreign_forms/foreign_sheet.h>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <optional>

namespace kavrix::engine {
namespace {

struct DesignCase {
    const char* design;
    bool numberingRead;  // the blocks' order must come from their printed numbers
};

// Every asked question's first bubble where the generator printed it.
void expectEveryQuestionWherePrinted(const foreign::ForeignSheet& sheet, const cv::Mat& grey, int asked,
                                     bool numberingRead) {
    const auto found = discoverLayout(grey, {asked, sheet.design.choices});
    ASSERT_FALSE(failed(found)) << std::get<EngineFailure>(found).detail;
    const SheetLayout& layout = std::get<SheetLayout>(found);
    EXPECT_EQ(layout.numberingRead, numberingRead);
    std::vector<const BubbleGrid*> blocks;
    for (const BubbleGrid& grid : layout.grids)
        if (grid.kind == GridKind::answers) blocks.push_back(&grid);
    std::stable_sort(blocks.begin(), blocks.end(), [](auto a, auto b) { return a->firstQuestion < b->firstQuestion; });
    const double pxPerMm = grey.cols / layout.pageMm.width;
    const double printPxPerMm = foreign::kDrawDpi / 25.4;
    int q = 0;
    for (const BubbleGrid* block : blocks)
        for (int r = 0; r < block->rows && q < asked; ++r, ++q) {
            const cv::Point2d seen = cv::Point2d(block->centre(r, 0)) * pxPerMm;
            const auto& printed = sheet.layout.questions[static_cast<size_t>(q)].front().centre;
            const cv::Point2d truth(printed.x * printPxPerMm, printed.y * printPxPerMm);
            ASSERT_LT(cv::norm(seen - truth), sheet.design.bubbleHeightMm * printPxPerMm / 2) << "question " << q + 1;
        }
    EXPECT_EQ(q, asked);
}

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
    expectEveryQuestionWherePrinted(*sheet, grey, sheet->design.maxAskedQuestions, c.numberingRead);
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
    expectEveryQuestionWherePrinted(*sheet, grey, sheet->design.maxAskedQuestions, false);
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
    expectEveryQuestionWherePrinted(*sheet, grey, sheet->design.maxAskedQuestions, false);
}

// Numbered across a band, a block losing its last two rows (questions 12 and 15) gets them back
// at the lines its neighbours print: the numbers after them do not shift.
TEST(DesignedLayout, restoresTwoLostLastRowsOfABandNumberedAcross) {
    const auto sheet = drawnSheet("oval-across90");
    ASSERT_TRUE(sheet.has_value());
    cv::Mat grey;
    cv::cvtColor(sheet->markedSheet, grey, cv::COLOR_BGR2GRAY);
    paintOver(grey, *sheet, {11, 14});
    expectEveryQuestionWherePrinted(*sheet, grey, sheet->design.maxAskedQuestions, true);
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

}  // namespace
}  // namespace kavrix::engine
