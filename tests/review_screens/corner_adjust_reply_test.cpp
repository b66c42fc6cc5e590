/*
 * Checks the object that carries the page's outcome back to whoever opened it. It is answered at
 * most once, by apply, automatic detection, cancel or the end of the watched page, and
 * isAnswered() tells "no answer yet" from "answered with nothing".
 */
#include "corner_adjust_request.h"

#include <gtest/gtest.h>

#include <memory>

namespace kavrix {
namespace {

using ReplyTest = ::testing::Test;

TEST_F(ReplyTest, TheFirstAnswerCountsAndLaterOnesAreIgnored) {
    CornerAdjustReply reply;
    int answers = 0;
    QObject::connect(&reply, &CornerAdjustReply::answered, [&] { ++answers; });
    reply.apply({{0.1, 0.1}, {0.9, 0.1}, {0.9, 0.9}, {0.1, 0.9}});
    reply.detectAutomatically();
    reply.cancel();
    EXPECT_EQ(answers, 1);
    ASSERT_TRUE(reply.answer().has_value());
    // The points are flattened to x, y pairs in corner order.
    EXPECT_EQ(reply.answer()->corners, (std::vector<double>{0.1, 0.1, 0.9, 0.1, 0.9, 0.9, 0.1, 0.9}));
}

TEST_F(ReplyTest, AutomaticDetectionCarriesNoCorners) {
    CornerAdjustReply reply;
    reply.detectAutomatically();
    ASSERT_TRUE(reply.answer().has_value());
    // An answer is present but its corners are not, which sets this apart from a cancel.
    EXPECT_FALSE(reply.answer()->corners.has_value());
}

TEST_F(ReplyTest, AMalformedCornerListIsACancelNotAHalfValidRescan) {
    const QList<QPointF> three{{0.1, 0.2}, {0.3, 0.2}, {0.3, 0.4}};
    const QList<QPointF> five{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5, 0.5}};
    // No points, one too few and one too many: each answers the reply, but without a value.
    for (const QList<QPointF>& corners : {QList<QPointF>{}, three, five}) {
        CornerAdjustReply reply;
        reply.apply(corners);
        EXPECT_TRUE(reply.isAnswered());
        EXPECT_FALSE(reply.answer().has_value());
    }
}

TEST_F(ReplyTest, APageThatGoesAwayWithoutAnsweringCancels) {
    CornerAdjustReply reply;
    auto page = std::make_unique<QObject>();
    reply.watch(page.get());
    EXPECT_TRUE(reply.isWatching());
    // Destroying the watched object is what answers here; no method of the reply is called.
    page.reset();
    EXPECT_TRUE(reply.isAnswered());
    EXPECT_FALSE(reply.answer().has_value());
}

}  // namespace
}  // namespace kavrix
