// Layouts discovered on forms drawn by the foreign form generator, checked against where the
// generator printed each question: numbering, bubble shape and grids that are no answers.
#include "omr_engine/grid_discovery.h"

#include <foreign_forms/design_catalog.h>
#include <foreign_forms/foreign_sheet.h>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace kavrix::engine {
namespace {

struct DesignCase {
    const char* design;
    bool numberingRead;  // the blocks' order must come from their printed numbers
};

class DesignedLayout : public ::testing::TestWithParam<DesignCase> {};

// Every asked question's first bubble where the generator printed it: blocks stacked down a
// column numbered down it, ovals found at their own shape, a digit grid of as many columns as
// the choices not taken for answers.
TEST_P(DesignedLayout, putsEveryQuestionWhereTheFormPrintsIt)
{
    const DesignCase& c = GetParam();
    const auto design = foreign::foreignDesign(c.design);
    ASSERT_TRUE(design.has_value());
    foreign::SheetRequest request;
    request.seed = 4242;
    request.askedQuestions = design->maxAskedQuestions;
    const auto sheet = foreign::makeForeignSheet(*design, request);
    ASSERT_TRUE(sheet.has_value());
    cv::Mat grey;
    cv::cvtColor(sheet->markedSheet, grey, cv::COLOR_BGR2GRAY);
    const int asked = design->maxAskedQuestions;

    const auto found = discoverLayout(grey, {asked, design->choices});
    ASSERT_FALSE(failed(found)) << std::get<EngineFailure>(found).detail;
    const SheetLayout& layout = std::get<SheetLayout>(found);
    EXPECT_EQ(layout.numberingRead, c.numberingRead);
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
            const auto& printed = sheet->layout.questions[static_cast<size_t>(q)].front().centre;
            const cv::Point2d truth(printed.x * printPxPerMm, printed.y * printPxPerMm);
            ASSERT_LT(cv::norm(seen - truth), design->bubbleHeightMm * printPxPerMm / 2) << "question " << q + 1;
        }
    EXPECT_EQ(q, asked);
}

INSTANTIATE_TEST_SUITE_P(Designs, DesignedLayout,
                         ::testing::Values(DesignCase{"boxes120", true}, DesignCase{"timing120", true},
                                           DesignCase{"red-six50", false}, DesignCase{"ring-grid75", false}),
                         [](const auto& info) {
                             std::string name = info.param.design;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
}  // namespace kavrix::engine
