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
  CornerAdjustModel* openPage(const QVariantList& corners) {
    QQmlComponent component(&root.engine(), kPageUrl);
    page.reset(component.createWithInitialProperties(
        {{"imagePath", QStringLiteral("/nonexistent/sheet.jpg")},
         {"paperCorners", corners},
         {"reply", QVariant::fromValue<QObject*>(&reply)}}));
    EXPECT_TRUE(page) << qPrintable(component.errorString());
    return page ? page->property("model").value<CornerAdjustModel*>() : nullptr;
  }

  AppRoot root;
  CornerAdjustReply reply;
  std::unique_ptr<QObject> page;
};

TEST_F(CornerAdjustRouteTest, PageTakesTheRouteArgumentsAndAnswersTheReply) {
  const QVariantList corners{0.1, 0.1, 0.9, 0.1, 0.9, 0.9, 0.1, 0.9};
  CornerAdjustModel* model = openPage(corners);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->paperCorners(), corners);
  EXPECT_EQ(model->imagePath(), QStringLiteral("/nonexistent/sheet.jpg"));

  model->setImageSize(QSize(1000, 1000));
  model->handleKey(Qt::Key_Right, Qt::ShiftModifier);
  model->handleKey(Qt::Key_Return, Qt::NoModifier);
  ASSERT_TRUE(reply.isAnswered());
  ASSERT_TRUE(reply.answer() && reply.answer()->corners);
  EXPECT_NEAR(reply.answer()->corners->at(0), 0.11, 1e-12);
}

TEST_F(CornerAdjustRouteTest, MissingCornerListOpensWithTheDefaultQuad) {
  CornerAdjustModel* model = openPage({});
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->corners(), CornerGeometry::defaultQuad());
  model->leave();
  EXPECT_TRUE(reply.isAnswered());
  EXPECT_EQ(reply.answer(), std::nullopt);
}

}  // namespace
}  // namespace kavrix
