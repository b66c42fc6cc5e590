// Placing our own forms by their print: the fit of the QR code and the timing track, the track's
// marks, and the grids found on their own rings when the page is placed rows off.
#include "drawn_sheet.h"

#include "omr_engine/form_layout.h"
#include "omr_engine/grid_alignment.h"
#include "omr_engine/sheet_registration.h"
#include "omr_engine/timing_track.h"

#include <omr_forms/units.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kavrix::engine::testing {
namespace {

double distance(cv::Point2f a, cv::Point2f b) { return std::hypot(a.x - b.x, a.y - b.y); }

// A page photographed at a slant: 6 px/mm, far side smaller.
const cv::Matx33d slantedPage(6.0, 0.4, 300, -0.2, 6.2, 200, 1.2e-3, 4e-4, 1);

// An affine fit of a timing track and a QR code seen at a slant: the code's corners miss the
// first fit by more than the outlier bound, and the marks left lie on one line. A refit to them
// alone would fix nothing across the line; the fit is kept as it was.
TEST(PageTransformFit, keepsTheFitWhenItsOutliersLeaveOneLine) {
    std::vector<PointPair> pairs;
    const cv::Point2f qr[] = {{123, 7}, {141, 7}, {141, 25}, {123, 25}};
    for (const cv::Point2f& corner : qr) pairs.push_back({corner, mapPoint(slantedPage, corner)});
    for (int i = 0; i < 16; ++i) {
        const cv::Point2f mark(9.5f, 37.8f + 4.5f * static_cast<float>(i));
        pairs.push_back({mark, mapPoint(slantedPage, mark)});
    }
    const double scale = localScale(slantedPage, {74, 105});
    const auto fitted = fitPageTransform(pairs, false, scale, {});
    ASSERT_TRUE(fitted.has_value());
    // Across the page from the track, the fit still lands near the code (an affine fit of a
    // slanted page is a few millimetres off there, a fit to one line hundreds).
    const cv::Point2f code(132, 16);
    EXPECT_LT(distance(mapPoint(*fitted, code), mapPoint(slantedPage, code)), 6.0 * scale);
}

constexpr double sheetDpi = 150.0;

cv::Matx33d pageToPixels(double pixelsPerMm, cv::Point2f offsetMm) {
    return {pixelsPerMm, 0, offsetMm.x * pixelsPerMm, 0, pixelsPerMm, offsetMm.y * pixelsPerMm, 0, 0, 1};
}

struct TrackCase {
    std::string name;
    cv::Point2f estimateOffMm;  // where the first estimate puts the page, from where it lies
};

class TimingTrackSearch : public ::testing::TestWithParam<TrackCase> {};

// A page placed by its QR code alone lies up to a centimetre aside at the track; the filled
// bubbles of the student number beside the track are as large as marks, but round.
TEST_P(TimingTrackSearch, findsEveryMarkAndNoFilledBubble) {
    const auto geometry = geometryFor(forms::FormFamily::kttTiming, 20, 4);
    SheetMarks marks = randomMarks(20, 4, 3);
    marks.studentNumber = "8888888888";
    const cv::Mat sheet = drawSheet(geometry, marks, sheetDpi);
    const double ppm = forms::pixelsPerMm(sheetDpi);
    const SheetLayout layout = layoutFromGeometry(geometry);
    const MarkSearch found = findTimingTrack(sheet, layout, pageToPixels(ppm, GetParam().estimateOffMm));
    ASSERT_EQ(found.found.size(), geometry.timingMarks.size());
    for (const PointPair& mark : found.found)
        EXPECT_LT(distance(mark.image, mark.mm * static_cast<float>(ppm)), 0.5 * ppm) << mark.mm;
}

INSTANTIATE_TEST_SUITE_P(Estimates, TimingTrackSearch,
                         ::testing::Values(TrackCase{"placed", {0, 0}}, TrackCase{"eight_mm_right", {8, 0}},
                                           TrackCase{"eight_mm_left", {-8, 2}}),
                         [](const auto& info) { return info.param.name; });

struct RingCase {
    std::string name;
    float rowsOff;     // the layout placed this many row pitches off the print (down)
    float columnsOff;  // and this many column pitches (right)
    cv::Point2f extraMm;
};

class GridRingSearch : public ::testing::TestWithParam<RingCase> {};

// Every grid of the flat found on its own rings within two rows, though its inner rows fit a
// pitch off nearly as well: only its edges tell the place.
TEST_P(GridRingSearch, putsEveryGridBackOnItsRings) {
    const RingCase& c = GetParam();
    const auto geometry = geometryFor(forms::FormFamily::kttTiming, 20, 4);
    constexpr double ppm = 4.0;
    const cv::Mat flat = drawSheet(geometry, randomMarks(20, 4, 5), ppm * forms::kMillimetresPerInch);
    const SheetLayout printed = layoutFromGeometry(geometry);
    SheetLayout placed = printed;
    std::vector<cv::Point2f> offsets;
    for (BubbleGrid& grid : placed.grids) {
        const cv::Point2f down = grid.rows > 1 ? grid.centre(1, 0) - grid.centre(0, 0) : cv::Point2f();
        const cv::Point2f across = grid.columns > 1 ? grid.centre(0, 1) - grid.centre(0, 0) : cv::Point2f();
        const cv::Point2f off = down * c.rowsOff + across * c.columnsOff + c.extraMm;
        for (cv::Point2f& centre : grid.centresMm) centre += off;
        offsets.push_back(off);
    }
    const std::vector<GridShift> shifts = searchGridShifts(flat, ppm, placed, {});
    ASSERT_EQ(shifts.size(), placed.grids.size());
    for (size_t g = 0; g < shifts.size(); ++g) {
        EXPECT_TRUE(shifts[g].placed) << "grid " << g;
        EXPECT_LT(distance(shifts[g].shiftMm, -offsets[g]), 0.4) << "grid " << g << " moved " << shifts[g].shiftMm;
    }
    // A flat drawn only where the search reads gives the same shifts: black anywhere else would
    // change any fit that read it.
    const cv::Rect read = gridShiftSearchArea(ppm, placed, {}) & cv::Rect(cv::Point(), flat.size());
    cv::Mat part(flat.size(), flat.type(), cv::Scalar::all(0));
    flat(read).copyTo(part(read));
    const std::vector<GridShift> fromPart = searchGridShifts(part, ppm, placed, {});
    ASSERT_EQ(fromPart.size(), shifts.size());
    for (size_t g = 0; g < shifts.size(); ++g) {
        EXPECT_EQ(fromPart[g].placed, shifts[g].placed) << "grid " << g;
        EXPECT_EQ(fromPart[g].shiftMm, shifts[g].shiftMm) << "grid " << g;
    }
}

INSTANTIATE_TEST_SUITE_P(Placements, GridRingSearch,
                         ::testing::Values(RingCase{"on_the_print", 0, 0, {0, 0}},
                                           RingCase{"a_row_and_more_down", 1, 0, {0.4f, 0.6f}},
                                           RingCase{"a_column_right", 0, 1, {0.5f, -0.3f}},
                                           RingCase{"two_millimetres_aside", 0, 0, {2.0f, -1.0f}}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kavrix::engine::testing
