/*
 * Pins down the arithmetic shared by the corner editors: list conversion, convexity, hit testing,
 * moving corners, fitting an image into a canvas and placing the loupe. Corners are fractions of
 * the image from 0 to 1, and a rectangle or size passed with them links them to pixels. The
 * functions work only on their arguments, so each test is a set of inputs with expected values.
 * Many of these sit exactly on a limit or one pixel past it.
 */
#include "corner_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace kavrix {
namespace {

using namespace CornerGeometry;

// For values that went through divisions; results that must be carried over untouched are compared
// exactly instead.
void expectNear(PaperCorner actual, PaperCorner expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-12);
    EXPECT_NEAR(actual.y, expected.y, 1e-12);
}

TEST(CornerGeometryFlatList, MalformedListsGiveTheDefaultQuad) {
    // Absent, empty, one pair short and one pair too many: only a list of exactly eight values is
    // used.
    const std::optional<FlatCornerList> lists[] = {std::nullopt, FlatCornerList{}, FlatCornerList(6, 0.5),
                                                   FlatCornerList(10, 0.5)};
    for (const auto& list : lists) EXPECT_EQ(fromFlatList(list), defaultQuad());
    EXPECT_EQ(defaultQuad(), (CornerList{{0.05, 0.05}, {0.95, 0.05}, {0.95, 0.95}, {0.05, 0.95}}));
}

TEST(CornerGeometryFlatList, EightValuesAreTakenUnclampedAndRoundTrip) {
    // Holds values outside 0 to 1 on purpose: reading a list must not move corners, or the round
    // trip would lose them.
    const FlatCornerList flat{-0.1, 0.2, 1.3, 0.1, 0.9, 0.8, 0.1, 0.95};
    const CornerList points = fromFlatList(flat);
    EXPECT_EQ(points, (CornerList{{-0.1, 0.2}, {1.3, 0.1}, {0.9, 0.8}, {0.1, 0.95}}));
    EXPECT_EQ(toFlatList(points), flat);
}

TEST(CornerGeometryConvexity, Table) {
    struct Case {
        const char* name;
        CornerList quad;
        bool convex;
    };
    // A convex quad turns the same way at all four corners, and either direction will do. The
    // bow-tie turns by +1 and then -1, the reflex corner by +0.3 and then -0.4. Coincident or
    // collinear corners give a turn of zero, which is refused as well.
    const Case cases[] = {
        {"unit square, clockwise on screen", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true},
        {"unit square, other winding", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, true},
        {"corners 2 and 3 swapped (bow-tie)", {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, false},
        {"two coincident corners", {{0, 0}, {1, 0}, {1, 0}, {0, 1}}, false},
        {"three corners on a line", {{0, 0}, {0.5, 0}, {1, 0}, {0, 1}}, false},
        {"reflex corner", {{0, 0}, {1, 0}, {0.3, 0.3}, {0, 1}}, false},
        {"three corners", {{0, 0}, {1, 0}, {1, 1}}, false},
        {"five corners", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0.5}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(isConvexQuad(c.quad), c.convex) << c.name;
}

TEST(CornerGeometryHitTest, RadiusTiesAndEmptyList) {
    const QRectF rect(0, 0, 1000, 1000);
    const CornerList corners{{0.1, 0.1}, {0.9, 0.1}, {0.9, 0.9}, {0.1, 0.9}};
    // The radius of 44 pixels is inclusive: exactly 44 hits, 44.01 does not.
    EXPECT_EQ(hitTestCorner(corners, {100 + 44, 100}, rect), 0);
    EXPECT_EQ(hitTestCorner(corners, {100 + 44.01, 100}, rect), std::nullopt);
    // Halfway between corners 0 and 1, both exactly 32 pixels away: the lower index wins.
    const QRectF wide(0, 0, 1024, 1024);
    // On 1024 pixels these are x = 480 and x = 544. The fractions are exact in binary, so the two
    // distances are truly equal and rounding cannot decide the tie.
    const CornerList close{{0.46875, 0.5}, {0.53125, 0.5}, {0.9, 0.9}, {0.1, 0.9}};
    EXPECT_EQ(hitTestCorner(close, {512, 512}, wide), 0);
    EXPECT_EQ(hitTestCorner({}, {500, 500}, rect), std::nullopt);
}

TEST(CornerGeometryNudge, StepsInImagePixelsClampedToTheImage) {
    // 0.999 + 10 / 1000 would be 1.009 and is held at 1.
    expectNear(nudgeCorner({0.999, 0.5}, {10, 0}, {1000, 800}), {1, 0.5});
    // Each axis has its own divisor: -2 / 1000 = -0.002 and 8 / 800 = 0.01.
    expectNear(nudgeCorner({0.5, 0.5}, {-2, 8}, {1000, 800}), {0.498, 0.51});
    expectNear(nudgeCorner({0.001, 0.002}, {-10, -10}, {1000, 800}), {0, 0});
    // No size yet: nothing to step in.
    expectNear(nudgeCorner({0.5, 0.5}, {10, 10}, {0, 0}), {0.5, 0.5});
}

TEST(CornerGeometryFit, Table) {
    struct Case {
        QSizeF image;
        QSizeF canvas;
        QRectF expected;
    };
    // The smaller scale decides and the rest is split evenly: 1000 × 2000 in 800 × 800 becomes 400
    // × 800 with 200 on each side. An unusable image or canvas size gives an empty rectangle at
    // the canvas centre, (400, 300) or (400, -0.5).
    const Case cases[] = {
        {{1000, 2000}, {800, 800}, QRectF(QPointF(200, 0), QPointF(600, 800))},
        {{2000, 1000}, {800, 800}, QRectF(QPointF(0, 200), QPointF(800, 600))},
        {{1000, 1000}, {800, 800}, QRectF(0, 0, 800, 800)},
        {{0, 1000}, {800, 600}, QRectF(400, 300, 0, 0)},
        {{1000, 1000}, {800, -1}, QRectF(400, -0.5, 0, 0)},
    };
    for (const Case& c : cases) EXPECT_EQ(fittedImageRect(c.image, c.canvas), c.expected) << c.image.width();
}

TEST(CornerGeometryNormalize, ClampsToTheRectangle) {
    // Built from two corner points, so it is 200 wide and 400 high.
    const QRectF rect(QPointF(100, 50), QPointF(300, 450));
    expectNear(toNormalized({20, 10}, rect), {0, 0});
    expectNear(toNormalized({900, 900}, rect), {1, 1});
    // (150 - 100) / 200 and (150 - 50) / 400 are both 0.25.
    expectNear(toNormalized({150, 150}, rect), {0.25, 0.25});
    // A rectangle without extent would mean dividing by zero. Only the absence of NaN is required,
    // not a particular value.
    const PaperCorner degenerate = toNormalized({5, 5}, QRectF(10, 10, 0, 0));
    EXPECT_FALSE(std::isnan(degenerate.x) || std::isnan(degenerate.y));
}

// The single-image editor draws the preview in a box of the detection's ratio.
TEST(CornerGeometryFit, PreviewBoxFitsWidthOrHeightAndIsCentred) {
    struct Case {
        QSizeF available;
        double ratio;
        QRectF box;
    };
    // At ratio 0.5 a width of 400 needs a height of 800, leaving 100 above and below. In 1000 ×
    // 400 the full width would need a height of 2000, so the height decides and the width is 200.
    const Case cases[] = {
        {{400, 1000}, 0.5, {0, 100, 400, 800}},  // width decides
        {{1000, 400}, 0.5, {400, 0, 200, 400}},  // too tall: height decides
        {{300, 300}, 1.0, {0, 0, 300, 300}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fittedImageRect({c.ratio, 1}, c.available), c.box)
            << c.available.width() << "x" << c.available.height();
}

TEST(CornerGeometryFit, UnusableRatioFallsBackToImageThenPortraitSheet) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A usable ratio wins even when an image size is there. NaN gives way to 300 / 600 = 0.5, and
    // zero or a negative ratio without a usable image ends at the portrait sheet.
    EXPECT_DOUBLE_EQ(effectiveAspectRatio(0.75, {100, 100}), 0.75);
    EXPECT_DOUBLE_EQ(effectiveAspectRatio(nan, {300, 600}), 0.5);
    EXPECT_DOUBLE_EQ(effectiveAspectRatio(0.0, {0, 0}), kPortraitSheetRatio);
    EXPECT_DOUBLE_EQ(effectiveAspectRatio(-2.0, {}), kPortraitSheetRatio);
}

TEST(CornerGeometryDrag, MovesOnlyTheDraggedCornerByThePointer) {
    const CornerList quad{{0.1, 0.1}, {0.9, 0.1}, {0.9, 0.9}, {0.1, 0.9}};
    // The pointer movement is divided by the box: 20 / 200 = +0.1 in x and -40 / 400 = -0.1 in y.
    const CornerList moved = draggedCorners(quad, 2, {20, -40}, {200, 400});
    expectNear(moved[2], {1.0, 0.8});
    EXPECT_EQ(moved[0], quad[0]);
    EXPECT_EQ(moved[1], quad[1]);
    EXPECT_EQ(moved[3], quad[3]);
    EXPECT_EQ(quad[2], (PaperCorner{0.9, 0.9})) << "the input list stays as it was";
}

TEST(CornerGeometryDrag, BeyondTheEdgePinsAndMovesBackFromThePinnedValue) {
    const CornerList quad{{0.1, 0.1}, {0.9, 0.1}, {0.9, 0.9}, {0.1, 0.9}};
    const QSizeF box{100, 100};
    CornerList corners = draggedCorners(quad, 0, {-50, -30}, box);
    EXPECT_EQ(corners[0], (PaperCorner{0.0, 0.0}));
    // Counts from the pinned 0, giving 5 / 100 = 0.05. The 50 pixels of overshoot are forgotten
    // and need not be dragged back first.
    corners = draggedCorners(corners, 0, {5, 5}, box);
    expectNear(corners[0], {0.05, 0.05});
    corners = draggedCorners(corners, 1, {500, 500}, box);
    EXPECT_EQ(corners[1], (PaperCorner{1.0, 1.0}));
    // No box to move in, or no such corner: nothing changes.
    EXPECT_EQ(draggedCorners(quad, 0, {10, 10}, {0, 100}), quad);
    // Index 4 is one past the last corner.
    EXPECT_EQ(draggedCorners(quad, 4, {10, 10}, {100, 100}), quad);
}

TEST(CornerGeometryLoupe, CornerAdjustOpensBesideTheCorner) {
    struct Case {
        const char* name;
        QPointF corner;
        double canvasWidth;
        QPointF topLeft;
    };
    // The side is 150 and the gap 40, so 190 pixels are needed above and to the right. From (200,
    // 300) that gives x = 200 + 40 and y = 300 - 190 = 110. At y = 189 one pixel is lacking and it
    // opens at 189 + 40 = 229; at x = 900 it goes left to 900 - 190 = 710.
    const Case cases[] = {
        {"room above and to the right", {200, 300}, 1000, {240, 110}},
        {"exactly room above", {200, 190}, 1000, {240, 0}},
        {"near the top opens below", {200, 189}, 1000, {240, 229}},
        {"near the right edge opens to the left", {900, 300}, 1000, {710, 110}},
        {"exactly room to the right", {810, 300}, 1000, {850, 110}},
        // Left of the corner even where that passes the canvas's left edge: nothing is clipped.
        {"canvas narrower than the loupe", {50, 300}, 100, {-140, 110}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(loupeRect(c.corner, c.canvasWidth, kCornerAdjustLoupeLayout), QRectF(c.topLeft, QSizeF(150, 150)))
            << c.name;
}

TEST(CornerGeometryLoupe, PaperEditorOpensOverTheCornerWithinTheBox) {
    struct Case {
        const char* name;
        QPointF corner;
        double boxWidth;
        QPointF topLeft;
    };
    // This loupe is 116 wide, centred on the corner and 36 away from it: x = 200 - 58 = 142, y =
    // 300 - 36 - 116 = 148. It is then kept within the box, so 495 - 58 = 437 becomes 500 - 116 =
    // 384. When the box is narrower than the loupe the left limit of 0 wins.
    const Case cases[] = {
        {"room above", {200, 300}, 500, {142, 148}},
        {"exactly room above", {200, 152}, 500, {142, 0}},
        {"near the top opens below", {200, 151}, 500, {142, 187}},
        {"near the left edge", {10, 300}, 500, {0, 148}},
        {"near the right edge ends at the box edge", {495, 300}, 500, {384, 148}},
        {"box exactly as wide as the loupe", {100, 300}, 116, {0, 148}},
        {"box narrower than the loupe", {50, 300}, 100, {0, 148}},
        {"empty box", {0, 0}, 0, {0, 36}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(loupeRect(c.corner, c.boxWidth, kPaperEditorLoupeLayout), QRectF(c.topLeft, QSizeF(116, 116)))
            << c.name;
}

}  // namespace
}  // namespace kavrix
