/*
 * Checks how values are scaled into sparkline points, with y growing downwards.
 */
#include <gtest/gtest.h>

#include "sparkline_painter.h"

namespace kavrix {
namespace {

TEST(SparklineLayout, SmallestValueOnTheBottomEdgeLargestOnTheTop) {
    const QList<QPointF> points = SparklinePainter::layout({1, 3, 2}, QSizeF(56, 26));
    ASSERT_EQ(points.size(), 3);
    // Three points split the width of 56 into steps of 28; the value 2 is halfway between 1 and 3,
    // so its y is 13.
    EXPECT_EQ(points[0], QPointF(0, 26));
    EXPECT_EQ(points[1], QPointF(28, 0));
    EXPECT_EQ(points[2], QPointF(56, 13));
}

TEST(SparklineLayout, EqualValuesLieOnTheBottomAndFewerThanTwoDrawNothing) {
    const QList<QPointF> flat = SparklinePainter::layout({4, 4}, QSizeF(56, 26));
    ASSERT_EQ(flat.size(), 2);
    EXPECT_EQ(flat[1], QPointF(56, 26));
    EXPECT_TRUE(SparklinePainter::layout({5}, QSizeF(56, 26)).isEmpty());
}

}  // namespace
}  // namespace kavrix
