#include "omr_engine/page_orientation.h"

#include "omr_engine/grid_discovery.h"

#include "foreign_sheet.h"

#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <string>

namespace kavrix::engine {
namespace {

struct OrientationCase {
    std::string name;
    bool numbers;
    bool header;
    bool turned;
    bool narrowStrip = false;  // the last choice near the page's edge, the desk beyond it, a name line below
    double noise = 0.0;        // grey levels of a noisy scan's grain over the whole page
    bool shadowBelow = false;  // a soft-edged shadow over the lower half of the page
};

class PageOrientation : public ::testing::TestWithParam<OrientationCase> {};

// Question numbers left of the rows, or without them a header above the blocks, tell which way
// up a page lies. On a strip whose last choice nearly meets the page's edge, the desk beyond the
// edge is no number, and a name line below the rows does not outvote the numbers. A noisy scan's
// grain over the large blank part of the page does not outweigh the header, nor does the soft
// edge of a shadow over the lower half.
TEST_P(PageOrientation, isToldByThePrintAroundTheBlocks) {
    const OrientationCase& c = GetParam();
    testing::ForeignSheet s;
    s.blocks = 2;
    s.numbers = c.numbers;
    s.header = c.header;
    s.marks = {0, 1, 2, 3, 4};
    if (c.narrowStrip) {
        s.page = {250, 520};
        s.firstBubble = {80, 60};
        s.rows = 12;
        s.blocks = 1;
        s.footer = true;
        s.darkEdge = 8;
    }
    cv::Mat page = testing::drawForeignSheet(s);
    if (c.noise > 0) {
        cv::Mat grain(page.size(), CV_16S);
        cv::randn(grain, 0, c.noise);
        cv::add(page, grain, page, cv::noArray(), CV_8U);
    }
    if (c.shadowBelow) {
        cv::Mat light(page.size(), CV_32F, cv::Scalar(1.0));
        cv::circle(light, {page.cols / 2, page.rows}, page.rows / 3, cv::Scalar(0.5), cv::FILLED);
        cv::GaussianBlur(light, light, cv::Size(), 5);
        page.convertTo(page, CV_32F);
        page = page.mul(light);
        page.convertTo(page, CV_8U);
    }
    if (c.turned) cv::rotate(page, page, cv::ROTATE_180);
    const auto found = discoverLayout(page, {0, 5});
    ASSERT_FALSE(failed(found));
    EXPECT_EQ(upsideDown(orientationCues(page, std::get<SheetLayout>(found))), c.turned);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PageOrientation,
    ::testing::Values(OrientationCase{"numbersUpright", true, false, false},
                      OrientationCase{"numbersTurned", true, false, true},
                      OrientationCase{"headerUpright", false, true, false},
                      OrientationCase{"headerTurned", false, true, true},
                      OrientationCase{"numbersOnANarrowStripUpright", true, false, false, true},
                      OrientationCase{"numbersOnANarrowStripTurned", true, false, true, true},
                      OrientationCase{"headerUprightOnANoisyScan", false, true, false, false, 9.0},
                      OrientationCase{"headerTurnedOnANoisyScan", false, true, true, false, 9.0},
                      OrientationCase{"headerUprightShadowBelow", false, true, false, false, 0.0, true},
                      OrientationCase{"headerTurnedShadowBelow", false, true, true, false, 0.0, true}),
    [](const auto& info) { return info.param.name; });

struct DecisionCase {
    std::string name;
    bool numbers;
    bool paperOutlined;  // the flat drawn from the paper's outline; else the whole image, desk and all
    bool decided;
};

class OrientationDecision : public ::testing::TestWithParam<DecisionCase> {};

// A page turned half round lies low on a grainy desk. Numbers beside the rows tell its way up on
// any flat; without them only a flat drawn from the paper's outline lets the header tell it: on
// the whole image the desk above the page outweighs the header below its blocks, and the page
// would be read as it lies.
TEST_P(OrientationDecision, needsNumbersOrAPaperOutline) {
    const DecisionCase& c = GetParam();
    testing::ForeignSheet s;
    s.blocks = 2;
    s.numbers = c.numbers;
    s.marks = {0, 1, 2, 3, 4};
    cv::Mat page = testing::drawForeignSheet(s);
    cv::rotate(page, page, cv::ROTATE_180);
    if (!c.paperOutlined) {
        cv::Mat desk(page.rows + 700, page.cols + 300, CV_8UC1);
        cv::randn(desk, 120, 40);
        page.copyTo(desk(cv::Rect(cv::Point(250, 650), page.size())));
        page = desk;
    }
    const auto found = discoverLayout(page, {0, 5});
    ASSERT_FALSE(failed(found));
    EXPECT_EQ(orientationDecided(orientationCues(page, std::get<SheetLayout>(found)), c.paperOutlined), c.decided);
}

INSTANTIATE_TEST_SUITE_P(Pages, OrientationDecision,
                         ::testing::Values(DecisionCase{"numbersOnTheWholeImage", true, false, true},
                                           DecisionCase{"headerOnTheWholeImage", false, false, false},
                                           DecisionCase{"headerOnTheOutlinedPaper", false, true, true}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kavrix::engine
