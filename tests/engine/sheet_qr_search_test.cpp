// The QR search in two steps: the first resolution alone reads our own sheets, however they lie,
// and a sheet without a code is found by neither step (nor by the search beyond the corners).
#include "drawn_sheet.h"

#include "omr_engine/sheet_locator.h"

#include <gtest/gtest.h>

#include <opencv2/core.hpp>

namespace kavrix::engine::testing {
namespace {

struct QrSearchCase {
    const char* name;
    forms::FormFamily family;
    bool withQr;
    bool upsideDown;
};

class SheetQrSearch : public ::testing::TestWithParam<QrSearchCase> {};

constexpr double scanDpi = 200.0;

TEST_P(SheetQrSearch, firstScaleReadsOurSheetsAndNoStepInventsACode) {
    const QrSearchCase& c = GetParam();
    const auto geometry = geometryFor(c.family, 40, 5);
    SheetMarks marks = randomMarks(40, 5, 3);
    marks.withQr = c.withQr;
    cv::Mat sheet = drawSheet(geometry, marks, scanDpi);
    if (c.upsideDown) cv::rotate(sheet, sheet, cv::ROTATE_180);
    const PaperGuess paper = guessPaper(sheet, std::nullopt);

    const auto first = findSheetQr(sheet, paper, {}, QrSearch::wherePrintedFirstScale);
    ASSERT_EQ(first.has_value(), c.withQr);
    if (c.withQr) {
        EXPECT_EQ(first->text, geometry.qr.payload);
        return;
    }
    EXPECT_FALSE(findSheetQr(sheet, paper, {}, QrSearch::wherePrintedOtherScales));
    EXPECT_FALSE(findSheetQr(sheet, paper, {}, QrSearch::everywhere));
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, SheetQrSearch,
    ::testing::Values(QrSearchCase{"timing_track", forms::FormFamily::sekonicTiming, true, false},
                      QrSearchCase{"corner_squares_upside_down", forms::FormFamily::kttFiducial, true, true},
                      QrSearchCase{"without_code", forms::FormFamily::kttTiming, false, false}),
    [](const ::testing::TestParamInfo<QrSearchCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kavrix::engine::testing
