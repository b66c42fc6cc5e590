/*
 * Checks the arithmetic behind dragging paper corners over a picture. Corners are fractions of the
 * picture box from 0 to 1, while drags, boxes and loupe positions are in view units, so the box
 * size converts between them. The functions take values and return new ones, which lets the tests
 * run without a view.
 */
#include "single_image_scan/paper_corner_editor_geometry.h"

#include <gtest/gtest.h>

#include <limits>

namespace kavrix::corner_editor {
namespace {

// Clockwise from the top left, so index 2 is the bottom right corner.
const QList<QPointF> kQuad{{0.1, 0.1}, {0.9, 0.1}, {0.9, 0.9}, {0.1, 0.9}};

TEST(PaperCornerEditorGeometry, BoxFitsWidthOrHeightAndIsCentred)
{
    struct Case { QSizeF available; double ratio; QRectF box; };
    // The ratio is width over height. A width of 400 at 0.5 needs height 800, which leaves 100
    // above and below. A width of 1000 would need 2000, so the height of 400 decides, giving width
    // 200 and a left margin of 400.
    const Case cases[] = {
        {{400, 1000}, 0.5, {0, 100, 400, 800}},    // width decides
        {{1000, 400}, 0.5, {400, 0, 200, 400}},    // too tall: height decides
        {{300, 300}, 1.0, {0, 0, 300, 300}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fittedBox(c.available, c.ratio), c.box) << c.available.width() << "x" << c.available.height();
}

TEST(PaperCornerEditorGeometry, UnusableRatioFallsBackToImageThenPortraitSheet)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A usable ratio wins over the image size. NaN, zero and negative values do not count: then
    // 300 by 600 gives 0.5, and an empty or invalid size leaves the portrait constant.
    EXPECT_DOUBLE_EQ(effectiveAspectRatio(0.75, {100, 100}), 0.75);
    EXPECT_DOUBLE_EQ(effectiveAspectRatio(nan, {300, 600}), 0.5);
    EXPECT_DOUBLE_EQ(effectiveAspectRatio(0.0, {0, 0}), kPortraitSheetRatio);
    EXPECT_DOUBLE_EQ(effectiveAspectRatio(-2.0, {}), kPortraitSheetRatio);
}

TEST(PaperCornerEditorGeometry, DragMovesOnlyTheDraggedCornerByThePointer)
{
    // 20 of 200 adds 0.1 to x and -40 of 400 takes 0.1 from y.
    const QList<QPointF> moved = draggedCorners(kQuad, 2, {20, -40}, {200, 400});
    EXPECT_DOUBLE_EQ(moved[2].x(), 1.0);
    EXPECT_DOUBLE_EQ(moved[2].y(), 0.8);
    EXPECT_EQ(moved[0], kQuad[0]);
    EXPECT_EQ(moved[1], kQuad[1]);
    EXPECT_EQ(moved[3], kQuad[3]);
    EXPECT_EQ(kQuad[2], QPointF(0.9, 0.9)) << "the input list stays as it was";
}

TEST(PaperCornerEditorGeometry, DragBeyondTheEdgePinsAndMovesBackFromThePinnedValue)
{
    const QSizeF box{100, 100};
    QList<QPointF> corners = draggedCorners(kQuad, 0, {-50, -30}, box);
    EXPECT_EQ(corners[0], QPointF(0.0, 0.0));
    // The overshoot is forgotten: the corner moves from the pinned 0 to 0.05, not from the -0.4
    // that the first drag would have reached.
    corners = draggedCorners(corners, 0, {5, 5}, box);
    EXPECT_DOUBLE_EQ(corners[0].x(), 0.05);
    EXPECT_DOUBLE_EQ(corners[0].y(), 0.05);
    corners = draggedCorners(corners, 1, {500, 500}, box);
    EXPECT_EQ(corners[1], QPointF(1.0, 1.0));
}

TEST(PaperCornerEditorGeometry, DragWithoutABoxOrCornerChangesNothing)
{
    // A box without width would mean dividing by zero, and index 4 is one past the last corner.
    EXPECT_EQ(draggedCorners(kQuad, 0, {10, 10}, {0, 100}), kQuad);
    EXPECT_EQ(draggedCorners(kQuad, 4, {10, 10}, {100, 100}), kQuad);
}

TEST(PaperCornerEditorGeometry, LoupePlacement)
{
    struct Case { const char* name; QPointF corner; double boxWidth; QPointF topLeft; };
    // The loupe is centred 58 left of the corner and starts 152 above it. A corner at 151 would
    // put it at -1, so it opens 36 below, at 187. Left and right it is held inside the box: 495 -
    // 58 = 437 is pulled back to 384. In a box too narrow for it, the left edge wins.
    const Case cases[] = {
        {"room above", {200, 300}, 500, {142, 148}},
        {"exactly room above", {200, 152}, 500, {142, 0}},
        {"near the top opens below", {200, 151}, 500, {142, 187}},
        {"near the left edge", {10, 300}, 500, {0, 148}},
        {"near the right edge ends at the box edge", {495, 300}, 500, {384, 148}},
        {"box narrower than the loupe", {50, 300}, 100, {0, 148}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(loupeTopLeft(c.corner, c.boxWidth), c.topLeft) << c.name;
}

} // namespace
} // namespace kavrix::corner_editor
