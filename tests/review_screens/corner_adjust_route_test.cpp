/*
 * Creates the corner adjustment page straight from its QML file and checks its contract with the
 * caller. The path, corners and reply go in as initial properties, the test then acts on the
 * page's model, and the outcome is read from the reply. Here the corners travel as a list of
 * points.
 */
#include "app_root.h"
#include "corner_adjust_model.h"
#include "corner_adjust_request.h"

#include <QQmlComponent>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <memory>

namespace kavrix {
namespace {

const QUrl kPageUrl(QStringLiteral("qrc:/Kavrix/App/features/results/corner_adjust/CornerAdjustScreen.qml"));

// The page of the "cornerAdjust" route created as the navigator creates it: with the route's
// arguments as initial properties.
class CornerAdjustRouteTest : public ::testing::Test {
protected:
    CornerAdjustModel* openPage(const QList<QPointF>& corners) {
        QQmlComponent component(&_root.engine(), kPageUrl);
        // Initial properties are set before creation completes, so the page has its arguments from
        // the start.
        _page.reset(component.createWithInitialProperties({{"imagePath", QStringLiteral("/nonexistent/sheet.jpg")},
                                                           {"paperCorners", QVariant::fromValue(corners)},
                                                           {"reply", QVariant::fromValue<QObject*>(&_reply)}}));
        // Shows the QML error text when creation fails; the null model then stops the calling
        // test.
        EXPECT_TRUE(_page) << qPrintable(component.errorString());
        return _page ? _page->property("model").value<CornerAdjustModel*>() : nullptr;
    }

    // The order matters: members are destroyed from the last to the first, so the page goes before
    // the reply it refers to and before the engine it was created in.
    AppRoot _root;
    CornerAdjustReply _reply;
    std::unique_ptr<QObject> _page;
};

TEST_F(CornerAdjustRouteTest, PageTakesTheRouteArgumentsAndAnswersTheReply) {
    const QList<QPointF> corners{{0.1, 0.1}, {0.9, 0.1}, {0.9, 0.9}, {0.1, 0.9}};
    CornerAdjustModel* model = openPage(corners);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->paperCorners(), corners);
    EXPECT_EQ(model->imagePath(), QStringLiteral("/nonexistent/sheet.jpg"));

    // Stands in for decoding, as the path leads to no file.
    model->setImageSize(QSize(1000, 1000));
    model->handleKey(Qt::Key_Right, Qt::ShiftModifier);
    model->handleKey(Qt::Key_Return, Qt::NoModifier);
    ASSERT_TRUE(_reply.isAnswered());
    ASSERT_TRUE(_reply.answer() && _reply.answer()->corners);
    // One Shift step is 10 pixels: 0.1 + 10 / 1000.
    EXPECT_NEAR(_reply.answer()->corners->at(0), 0.11, 1e-12);
}

TEST_F(CornerAdjustRouteTest, MissingCornerListOpensWithTheDefaultQuad) {
    CornerAdjustModel* model = openPage({});
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->corners(), CornerGeometry::defaultQuad());
    model->leave();
    EXPECT_TRUE(_reply.isAnswered());
    // The reply is answered, but holds no result.
    EXPECT_EQ(_reply.answer(), std::nullopt);
}

}  // namespace
}  // namespace kavrix
